/*
 * Builds the UTF-16 text that handlers join: Number writes a decimal from the right into its own
 * buffer, and Joined appends views as they are and decodes UTF-8 literals, surrogate pairs
 * included.
 */
#include "text.h"

namespace rt {

Number::Number(long long value)
{
    // Digits from the right; the magnitude as unsigned, so that the smallest value has one.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value)
                                             : static_cast<unsigned long long>(value);
    // A do-while, so that zero still writes one digit: -42 writes '2', '4', then '-', leaving
    // start_ at 21 of 24.
    do {
        digits_[--start_] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits_[--start_] = u'-';
}

Joined& Joined::append(QStringView text)
{
    chars_.append(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
    return *this;
}

Joined& Joined::append(const char* utf8)
{
    // The program's literals are well-formed UTF-8; a stray byte shows as U+FFFD.
    const auto* s = reinterpret_cast<const unsigned char*>(utf8);
    while (*s) {
        char32_t c = *s;
        int more = 0;
        if (c >= 0xF0) { c &= 0x07; more = 3; }
        else if (c >= 0xE0) { c &= 0x0F; more = 2; }
        else if (c >= 0xC0) { c &= 0x1F; more = 1; }
        else if (c >= 0x80) { c = 0xFFFD; }
        ++s;
        for (; more > 0; --more, ++s) {
            // A byte that does not continue the sequence ends it as U+FFFD without being consumed,
            // so it is read again as a lead byte; a terminator cuts a short sequence off the same
            // way.
            if ((*s & 0xC0) != 0x80) {
                c = 0xFFFD;
                break;
            }
            c = (c << 6) | (*s & 0x3F);
        }
        // Above 16 bits a surrogate pair: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D then
        // 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            chars_.append(static_cast<char16_t>(0xD800 + (c >> 10)));
            chars_.append(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
        } else {
            chars_.append(static_cast<char16_t>(c));
        }
    }
    return *this;
}

} // namespace rt
