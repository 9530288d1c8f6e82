#pragma once
// Number layouts such as "###" or "###,###,###": right-aligned, blank-filled, commas between
// groups of three digits. A number too wide for its layout is shown in units of 1024 with a
// suffix K, M, G or T, still right-aligned in the same width with its commas, so today's disk
// sizes fit layouts made for floppies.

#include <cstdint>
#include <string>
#include <string_view>

namespace vqx {

std::string formatNumber(uint64_t value, std::string_view layout);
// A count inside a message: one leading blank (the sign position) and one trailing blank.
std::string formatCount(uint64_t value);
// The same where the message leaves room for `room` characters between the blanks: a count
// with more digits takes the scaled form of formatNumber.
std::string formatCount(uint64_t value, std::size_t room);

}  // namespace vqx
