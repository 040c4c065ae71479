/*
 * Percent-encodes a byte string as a query value, one byte at a time.
 */
#include "quobex/core/connect/ecs2005/QueryEncoding.h"

namespace quobex {

QByteArray EncodeQueryValue(const QByteArray& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    QByteArray out;
    // Three output bytes per input byte is the most any byte needs.
    out.reserve(text.size() * 3);
    for (const char c : text) {
        // Unsigned, so a byte above 127 indexes kHex within 0–15: byte 0xE9 gives "%E9"; "a b&"
        // gives "a+b%26".
        const auto b = static_cast<unsigned char>(c);
        if (b == ' ') {
            out.append('+');
        } else if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            out.append(c);
        } else {
            out.append('%');
            out.append(kHex[b >> 4]);
            out.append(kHex[b & 0x0F]);
        }
    }
    return out;
}

} // namespace quobex
