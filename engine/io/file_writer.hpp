#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Replaces files whole off the main thread, each write one `Files::WriteText`. The main thread
// hands a file's new text over; the one writer thread writes the requests in order. Requests are
// handed over after the frame, so a state a frame passes through on its way never reaches the
// disk. A request made while another for the same file waits replaces it (the last wins), so a
// burst of changes is merged into the writes the disk can keep up with; text equal to what the
// file already holds writes nothing. Without a writer thread (the browser build) the text is
// written after the frame. A write that fails is logged as a warning on the main thread after the
// frame.
class FileWriter {
public:
    // Asks for `path` to hold `text`; a failure is logged as `failureNote` + the reason.
    // Allocates nothing once the file has been asked for with a text as long.
    static void Request(std::string_view path, std::string_view text, std::string_view failureNote);
    // Keeps room for requests for `path` of up to `bytes`, so a text that grows in play (a new
    // entry) still allocates nothing. Buffers a write under way holds get the room after it.
    static void KeepRoom(std::string_view path, std::size_t bytes);
    // Writes `text` now on this thread, after what is under way for `path`, in place of what
    // waits for it: for writes whose outcome the caller needs at once.
    static bool WriteNow(const std::string& path, std::string_view text, std::string* error);
    // Drops what waits for `path` and lets a write of it under way finish: before the file is
    // deleted, so no write made earlier brings it back.
    static void Discard(std::string_view path);
    // Returns once every request made so far is on the disk or has failed, and logs the failures.
    static void Wait();
    // Once a frame on the main thread: hands the frame's requests over (or writes them when there
    // is no writer thread), and logs the writes that failed.
    static void AfterFrame();

    // Whether requests go to a writer thread (the default) or are written after the frame.
    static void SetThreaded(bool threaded);
    // Waits for the writes and forgets the files asked for; the writer thread is kept.
    static void Reset();
};

}  // namespace engine
