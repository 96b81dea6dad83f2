// Base64 of byte strings.
#include "app/Base64.h"

#include <algorithm>
#include <array>

namespace {

// Converts between bytes and Base64 text through a 24-bit group, seen as three bytes or as four
// 6-bit values. The decoder's table is computed at compile time from the encoder's alphabet, so
// both directions agree.
constexpr std::string_view Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int NotInAlphabet = -1;

constexpr std::array<int, 256> MakeDecodeTable() {
    std::array<int, 256> Table{};
    Table.fill(NotInAlphabet);
    for (std::size_t I = 0; I < Alphabet.size(); ++I)
        Table[static_cast<unsigned char>(Alphabet[I])] = static_cast<int>(I);
    return Table;
}

constexpr std::array<int, 256> DecodeTable = MakeDecodeTable();

} // namespace

AnsiString Base64EncodeText(std::string_view Bytes) {
    AnsiString Result;
    // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 * 4 = 8 characters.
    Result.reserve((Bytes.size() + 2) / 3 * 4);
    for (std::size_t I = 0; I < Bytes.size(); I += 3) {
        const std::size_t Count = std::min<std::size_t>(3, Bytes.size() - I);
        std::uint32_t Group = 0;
        for (std::size_t K = 0; K < 3; ++K)
            Group = (Group << 8) | (K < Count ? static_cast<unsigned char>(Bytes[I + K]) : 0u);
        // A group of Count bytes gives Count + 1 characters, then padding: "M" (0x4D) gives the
        // values 19 and 16, so "TQ==".
        for (std::size_t K = 0; K < 4; ++K)
            Result += K <= Count ? Alphabet[(Group >> (18 - 6 * K)) & 0x3F] : '=';
    }
    return Result;
}

AnsiString Base64DecodeText(std::string_view Text) {
    AnsiString Result;
    Result.reserve(Text.size() / 4 * 3);
    for (std::size_t I = 0; I + 4 <= Text.size(); I += 4) {
        std::uint32_t Group = 0;
        int Valid = 0;
        for (std::size_t K = 0; K < 4; ++K) {
            const int Bits = DecodeTable[static_cast<unsigned char>(Text[I + K])];
            Group = (Group << 6) | static_cast<std::uint32_t>(Bits == NotInAlphabet ? 0 : Bits);
            Valid += Bits == NotInAlphabet ? 0 : 1;
        }
        // "TQ==" has two valid characters, so one byte comes out, the top one: 0x4D, "M".
        for (int K = 0; K < Valid - 1; ++K)
            Result += static_cast<char>((Group >> (16 - 8 * K)) & 0xFF);
    }
    return Result;
}
