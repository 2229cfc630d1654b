#include "engine/io/file_writer.hpp"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/io/files.hpp"
#include "engine/io/log.hpp"

namespace engine {

namespace {

// One file's requests. Its buffers keep their capacity, so a request of a known size allocates
// nothing.
struct Slot {
    std::string path;
    std::string waitingText;  // the last text asked for that no write has taken yet
    std::string failureNote;
    std::string failure;  // the last failure's reason, until the main thread logs it
    bool waiting = false;
    bool held = false;  // asked for in this frame: the frame's last text is the one to write
    bool writing = false;
};

// Writes `text` unless the file holds it already (a file longer than the text cannot).
bool Replace(const std::string& path, std::string_view text, std::string* error) {
    std::optional<std::string> current = Files::ReadText(path, nullptr, text.size());
    if (current && *current == text) return true;
    return Files::WriteText(path, text, error);
}

class Writer {
public:
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        work_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

    void Request(std::string_view path, std::string_view text, std::string_view note) {
        {
            std::lock_guard lock(mutex_);
            Slot& slot = Find(path);
            slot.waitingText.assign(text);
            slot.failureNote.assign(note);
            slot.waiting = true;
            slot.held = true;
        }
    }

    void KeepRoom(std::string_view path, std::size_t bytes) {
        std::lock_guard lock(mutex_);
        room_ = std::max(room_, bytes);
        Find(path).waitingText.reserve(room_);
        if (!Writing()) text_.reserve(room_);
    }

    bool WriteNow(const std::string& path, std::string_view text, std::string* error) {
        Discard(path);
        return Replace(path, text, error);
    }

    void Discard(std::string_view path) {
        std::unique_lock lock(mutex_);
        Slot& slot = Find(path);
        slot.waiting = false;
        done_.wait(lock, [&] { return !slot.writing; });
    }

    void Wait() {
        Release();
        if (threaded_) {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [&] { return !Busy(); });
        } else {
            WriteWaiting();
        }
        Report();
    }

    void AfterFrame() {
        Release();
        if (!threaded_) WriteWaiting();
        Report();
    }

    void SetThreaded(bool threaded) {
        Wait();
        std::lock_guard lock(mutex_);
        threaded_ = threaded;
    }

    void Reset() {
        Wait();
        std::lock_guard lock(mutex_);
        slots_.clear();
        room_ = 0;
        threaded_ = true;
    }

private:
    // Hands the requests held back in this frame to the writer.
    void Release() {
        {
            std::lock_guard lock(mutex_);
            bool any = false;
            for (auto& slot : slots_) {
                any = any || slot->held;
                slot->held = false;
            }
            if (!any) return;
            if (threaded_ && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        work_.notify_one();
    }

    // The slot of `path`, made at its first request. Called with the lock held.
    Slot& Find(std::string_view path) {
        for (auto& slot : slots_)
            if (slot->path == path) return *slot;
        slots_.push_back(std::make_unique<Slot>());
        slots_.back()->path = path;
        return *slots_.back();
    }

    // Called with the lock held.
    Slot* NextWaiting() {
        for (auto& slot : slots_)
            if (slot->waiting && !slot->held) return slot.get();
        return nullptr;
    }

    bool Writing() const {
        for (const auto& slot : slots_)
            if (slot->writing) return true;
        return false;
    }

    bool Busy() const {
        for (const auto& slot : slots_)
            if (slot->waiting || slot->writing) return true;
        return false;
    }

    // Takes the waiting text of `slot` and writes it with the lock released. Slots are only
    // removed by Reset, which waits for every write first, so `slot` outlives the write.
    void WriteOne(std::unique_lock<std::mutex>& lock, Slot& slot) {
        slot.waiting = false;
        slot.writing = true;
        text_.swap(slot.waitingText);
        const std::string& path = slot.path;
        lock.unlock();
        std::string error;
        bool ok = Replace(path, text_, &error);
        lock.lock();
        slot.writing = false;
        // The buffers swap from write to write: both keep the room asked for.
        text_.reserve(room_);
        slot.waitingText.reserve(room_);
        if (!ok) {
            slot.failure = std::move(error);
            failed_ = true;
        }
    }

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            work_.wait(lock, [&] { return stopping_ || (threaded_ && NextWaiting()); });
            Slot* slot = threaded_ ? NextWaiting() : nullptr;
            if (!slot) return;  // stopping with nothing left to write
            WriteOne(lock, *slot);
            done_.notify_all();
        }
    }

    void WriteWaiting() {
        std::unique_lock lock(mutex_);
        while (Slot* slot = NextWaiting())
            WriteOne(lock, *slot);
    }

    // Logs the failures the writes met, on the calling (main) thread.
    void Report() {
        std::vector<std::string> lines;
        {
            std::lock_guard lock(mutex_);
            if (!failed_) return;
            failed_ = false;
            for (auto& slot : slots_) {
                if (slot->failure.empty()) continue;
                lines.push_back(slot->failureNote + slot->failure);
                slot->failure.clear();
            }
        }
        for (const std::string& line : lines)
            Log::Warning(line);
    }

    std::mutex mutex_;
    std::condition_variable work_;  // a request waits, or the writer is to stop
    std::condition_variable done_;  // a write has finished
    std::vector<std::unique_ptr<Slot>> slots_;
    std::string text_;      // the text being written, owned by whoever writes
    std::size_t room_ = 0;  // the longest text asked room for
    bool threaded_ = true;
    bool stopping_ = false;
    bool failed_ = false;
    std::thread thread_;  // last: it starts and stops while the rest exists
};

// Lives to the end of the process, whose exit waits for the write under way.
Writer& TheWriter() {
    static Writer writer;
    return writer;
}

}  // namespace

void FileWriter::Request(std::string_view path, std::string_view text,
                         std::string_view failureNote) {
    TheWriter().Request(path, text, failureNote);
}

void FileWriter::KeepRoom(std::string_view path, std::size_t bytes) {
    TheWriter().KeepRoom(path, bytes);
}

bool FileWriter::WriteNow(const std::string& path, std::string_view text, std::string* error) {
    return TheWriter().WriteNow(path, text, error);
}

void FileWriter::Discard(std::string_view path) {
    TheWriter().Discard(path);
}

void FileWriter::Wait() {
    TheWriter().Wait();
}

void FileWriter::AfterFrame() {
    TheWriter().AfterFrame();
}

void FileWriter::SetThreaded(bool threaded) {
    TheWriter().SetThreaded(threaded);
}

void FileWriter::Reset() {
    TheWriter().Reset();
}

}  // namespace engine
