#include "fw/Utf8.h"

namespace fw::utf8 {

Piece Front(std::string_view text, IllFormed illFormed) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1, true};

    // The second byte's range is narrower after four lead bytes: that is what rules out the
    // overlong forms (E0, F0), the surrogates (ED) and what lies past U+10FFFF (F4).
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {kReplacement, 1, false};  // a continuation byte, C0, C1 or F5 to FF
    }

    std::size_t taken = 1;
    for (; taken < length && taken < text.size(); ++taken) {
        const auto next = static_cast<unsigned char>(text[taken]);
        if (next < low || next > high) break;
        value = (value << 6) | (next & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    if (taken == length) return {value, length, true};
    return {kReplacement, illFormed == IllFormed::MaximalSubpart ? taken : 1, false};
}

std::size_t FirstIllFormed(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        const Piece piece = Front(text.substr(offset), IllFormed::ByteByByte);
        if (!piece.wellFormed) return offset;
        offset += piece.length;
    }
    return std::string_view::npos;
}

}  // namespace fw::utf8
