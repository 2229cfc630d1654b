/*
 * Holds the number-to-text and text-to-number functions of float_chars_detail against
 * std::to_chars and std::from_chars, which serve as the reference. The writers share the ToChars
 * signature, so one helper can run either of them. Texts must match character for character, and
 * the reader's error codes and end positions must match too, because callers of such functions
 * rely on both.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/io/float_chars.hpp"

namespace {

namespace detail = engine::float_chars_detail;

using ToChars = std::to_chars_result (*)(char*, char*, float);

// The functions write no terminating zero, so the text is cut at the returned pointer.
std::string Text(ToChars write, float value) {
    char buffer[64];
    auto result = write(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

// Without a format the standard picks the shorter of the plain and the scientific form, and the
// plain one on a tie: 100 stays "100", while 100000 becomes "1e+05".
std::string Standard(float value) {
    char buffer[64];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

// Here the exponent is written even where the plain form is shorter, so 1 gives "1e+00".
std::string StandardScientific(float value) {
    char buffer[64];
    auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    return std::string(buffer, result.ptr);
}

// Values where shortest round-trip text is easy to get wrong: powers of two (whose gap below is
// half the gap above), their neighbours, digit carries, the ends of the float range, and a
// stride through every bit pattern.
std::vector<float> HardValues() {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1.0f,
                                 0.1f,
                                 1e-5f,
                                 1.2e-5f,
                                 1e-4f,
                                 100.0f,
                                 1.5e7f,
                                 1e10f,
                                 123456792.f,
                                 16777216.f,
                                 9.999999e-5f,
                                 0.3f,
                                 2.0f / 3.0f,
                                 1e21f,
                                 -7.25f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::epsilon()};
    // 2^-149 is the smallest float above zero and 2^127 the largest power of two a float can hold,
    // so the loop covers them all. Below the smallest one, nextafter gives 0.
    for (int exponent = -149; exponent <= 127; ++exponent) {
        float power = std::ldexp(1.0f, exponent);
        values.push_back(power);
        values.push_back(std::nextafter(power, 0.0f));
        values.push_back(std::nextafter(power, std::numeric_limits<float>::infinity()));
    }
    // 0x7f800000 is the pattern of infinity, so all patterns below it are finite. The step yields
    // about 20,400 values, and being odd it also varies the lowest bits.
    for (std::uint32_t bits = 1; bits < 0x7f800000u; bits += 104729u)
        values.push_back(std::bit_cast<float>(bits));
    return values;
}

TEST(FloatCharsTest, PrintfFormsWriteWhatTheStandardLibraryWrites) {
    for (float value : HardValues()) {
        for (float signedValue : {value, -value}) {
            // On a failure the bit pattern is printed, since the decimal text is the very thing in
            // doubt.
            ASSERT_EQ(Text(detail::PrintfToChars, signedValue), Standard(signedValue))
                << std::bit_cast<std::uint32_t>(signedValue);
            ASSERT_EQ(Text(detail::PrintfToCharsScientific, signedValue),
                      StandardScientific(signedValue))
                << std::bit_cast<std::uint32_t>(signedValue);
        }
    }
}

TEST(FloatCharsTest, PrintfFormsReportATooSmallBuffer) {
    // Four characters hold neither form of 0.123456. As with std::to_chars, the answer must then
    // be value_too_large with the pointer at the buffer's end.
    char buffer[4];
    for (ToChars write :
         {ToChars{detail::PrintfToChars}, ToChars{detail::PrintfToCharsScientific}}) {
        auto result = write(buffer, buffer + sizeof buffer, 0.123456f);
        EXPECT_EQ(result.ec, std::errc::value_too_large);
        EXPECT_EQ(result.ptr, buffer + sizeof buffer);
    }
}

TEST(FloatCharsTest, StrtofFormReadsWhatTheStandardLibraryReads) {
    // Several of these are read differently by strtof: it skips leading spaces, accepts a plus
    // sign and takes 0x10 as sixteen. from_chars refuses the first two and reads only the 0 of
    // 0x10, stopping at the x.
    for (std::string text : {"0", "-0", "1.5", "360", "0.25x", "12abc", "1e3", "-2.5e-3", "  1",
                             "+1", "0x10", "", "abc", ".5", "5.", "1e", "1e999", "-1e999"}) {
        SCOPED_TRACE("'" + text + "'");
        float expected = -1, got = -1;
        auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
        auto have = detail::StrtofFromChars(text.data(), text.data() + text.size(), got);
        EXPECT_EQ(have.ec, want.ec);
        // Offsets are compared, which show how much of the text was consumed: 2 for "12abc", and 0
        // where no number was found.
        EXPECT_EQ(have.ptr - text.data(), want.ptr - text.data());
        if (want.ec == std::errc()) {
            EXPECT_EQ(got, expected);
        }
    }
}

}  // namespace
