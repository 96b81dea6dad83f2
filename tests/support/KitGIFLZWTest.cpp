// GIF LZW codec: round trips at every depth and row order, hand-packed code streams for the decoder's corner
// cases, and damaged data with and without acceptance.
#include "support/KitGIFLZW.h"

#include "tests/support/GIFTesting.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace giftest;

namespace {

// Exercises the LZW codec directly on pixel buffers, without a GIF file around the data. Encode
// and Decode wrap the two codec calls with memory streams, and random or patterned pictures must
// survive the trip through both. Since an encoder and a decoder could agree on the same mistake,
// ListCodes reads the encoder's output independently, and code streams packed by hand with
// PackCodes feed the decoder alone. The remaining tests cover damaged data, the progress callback
// and buffers of the wrong size.
Bytes Encode(const TGIFPixelFormat& Format, const Bytes& Pixels, bool Interlaced = false) {
    TMemoryStream S;
    EncodeGIFData(S, Format, Interlaced, nullptr, Pixels);
    return BytesOf(S);
}

struct TDecoded {
    Bytes Pixels;
    bool Corrupted = false;
};

// The buffer is zeroed first, so pixels the decoder never reaches stay 0; the expected rows for
// short and damaged streams count on that. GIFBits is the depth of the frame, which may be lower
// than that of the buffer.
TDecoded Decode(const TGIFPixelFormat& Format, const Bytes& Data, bool Interlaced = false, int GIFBits = 8,
                bool Accept = true) {
    TDecoded Result;
    Result.Pixels.assign(Format.ImageSize(), 0);
    auto S = StreamOf(Data);
    DecodeGIFData(*S, Format, Interlaced, nullptr, Result.Corrupted, Result.Pixels, GIFBits, Accept);
    return Result;
}

// Lists the codes of an encoded stream with the standard growth of the code size (test-side reference reader).
std::vector<int> ListCodes(const Bytes& Data) {
    const int Min = Data[0];
    Bytes Packed;
    // Joins the sub-blocks into one run of bits, because a code may begin in one block and end in
    // the next. A length of 0 ends the list.
    for (std::size_t I = 1; I < Data.size() && Data[I] != 0; I += Data[I] + 1)
        Packed.insert(Packed.end(), Data.begin() + I + 1, Data.begin() + I + 1 + Data[I]);
    std::vector<int> Codes;
    const int Clear = 1 << Min;
    int Size = Min + 1;
    int Next = Clear + 2;
    bool First = true;
    // Codes are packed from the lowest bit up. The condition drops the leftover bits at the end
    // that are too few for a code.
    for (std::size_t Bit = 0; Bit + Size <= Packed.size() * 8;) {
        int Code = 0;
        for (int B = 0; B < Size; ++B, ++Bit)
            Code |= ((Packed[Bit / 8] >> (Bit % 8)) & 1) << B;
        Codes.push_back(Code);
        if (Code == Clear + 1)
            break;
        if (Code == Clear) {
            Size = Min + 1;
            Next = Clear + 2;
            First = true;
            continue;
        }
        // The first code after a clear adds no entry, as it has no predecessor. With code size 2,
        // Next starts at 6; the second code makes it 7 and the third 8, which is 1 << 3, so the
        // fourth is read with 4 bits. Size stops at 12.
        if (!First && Next < 4096 && ++Next == (1 << Size) && Size < 12)
            ++Size;
        First = false;
    }
    return Codes;
}

TEST(GIFLZW, InterlacedRowOrder) {
    const struct {
        int Height;
        std::vector<int> Rows;
    } Cases[] = {
        {1, {0}},
        {2, {0, 1}},
        {5, {0, 4, 2, 1, 3}},
        {10, {0, 8, 4, 2, 6, 1, 3, 5, 7, 9}},
        {17, {0, 8, 16, 4, 12, 2, 6, 10, 14, 1, 3, 5, 7, 9, 11, 13, 15}},
    };
    for (const auto& C : Cases) {
        std::vector<int> Rows{0};
        int Pass = 0;
        // The call returns the next row and moves Pass along as needed; a result of Height or more
        // ends the image. For height 5, row 0 is followed by 4, 2, 1 and 3. For height 2, the
        // passes that start at 4 and 2 hold no rows and are skipped, leaving 0 and 1.
        for (int Row = 0; (Row = NextInterlacedRow(Row, C.Height, Pass)) < C.Height;)
            Rows.push_back(Row);
        EXPECT_EQ(Rows, C.Rows) << "height " << C.Height;
    }
}

TEST(GIFLZW, RoundTripsEveryDepthAndOrder) {
    const struct {
        int Width, Height, BitCount;
        bool Interlaced;
        bool Runs; // long runs of one value fill the dictionary
    } Cases[] = {
        {1, 1, 8, false, false},     {7, 5, 1, false, false},   {7, 5, 1, true, false},   {13, 9, 4, false, false},
        {13, 9, 4, true, false},     {64, 33, 8, false, false}, {64, 33, 8, true, false}, {300, 200, 4, false, true},
        {300, 200, 8, false, false}, {1000, 40, 1, true, true},
    };
    // A fixed seed gives the same pictures on each run, so a failure can be repeated.
    TRandom Random(7);
    for (const auto& C : Cases) {
        const TGIFPixelFormat Format{C.Width, C.Height, C.BitCount};
        // With Runs set, the value changes every 97 columns and every 13 rows, which yields long
        // strings in the dictionary. The other cases use noise.
        std::vector<std::vector<int>> Rows(C.Height, std::vector<int>(C.Width));
        for (int Y = 0; Y < C.Height; ++Y)
            for (int X = 0; X < C.Width; ++X)
                Rows[Y][X] = C.Runs ? (X / 97 + Y / 13) % (1 << C.BitCount)
                                    : static_cast<int>(Random.Next() % (1u << C.BitCount));
        const Bytes Pixels = PixelsOf(Format, Rows);
        const Bytes Data = Encode(Format, Pixels, C.Interlaced);
        const TDecoded Back = Decode(Format, Data, C.Interlaced, C.BitCount);
        EXPECT_FALSE(Back.Corrupted);
        EXPECT_EQ(RowsOf(Format, Back.Pixels), Rows) << C.Width << "x" << C.Height << "x" << C.BitCount;
    }
}

TEST(GIFLZW, MinimumCodeSizeFollowsTheBufferDepth) {
    // One-bit pixels still use a code size of 2, the smallest GIF allows. Sizes 4 and 8 equal the
    // depth.
    const struct { int BitCount, MinCodeSize; } Cases[] = {{1, 2}, {4, 4}, {8, 8}};
    for (const auto& C : Cases) {
        const TGIFPixelFormat Format{3, 2, C.BitCount};
        const Bytes Data = Encode(Format, Bytes(Format.ImageSize(), 0));
        EXPECT_EQ(Data[0], C.MinCodeSize);
        EXPECT_EQ(ListCodes(Data).front(), 1 << C.MinCodeSize) << "starts with a clear code";
        EXPECT_EQ(Data.back(), 0);
    }
}

TEST(GIFLZW, FullDictionaryClearsAndStartsAgainAtTheSmallestCodeSize) {
    // 240000 random pixels of 16 values repeat little, so the dictionary of 4096 codes is certain
    // to fill up.
    const TGIFPixelFormat Format{4000, 60, 4};
    std::vector<std::vector<int>> Rows(Format.Height, std::vector<int>(Format.Width));
    TRandom Random(3);
    for (auto& Row : Rows)
        for (int& V : Row)
            V = static_cast<int>(Random.Next() % 16);
    const Bytes Data = Encode(Format, PixelsOf(Format, Rows));
    const std::vector<int> Codes = ListCodes(Data);
    ASSERT_FALSE(Codes.empty());
    // At code size 4 the clear code is 16 and the end code 17. The count below starts at the
    // second code, to leave out the clear that opens every stream.
    EXPECT_EQ(Codes.back(), 17) << "ends with the end code";
    EXPECT_GT(std::count(Codes.begin() + 1, Codes.end(), 16), 0) << "a clear code follows the 4094th entry";
    // Decoding must restart its code size and dictionary at the same places as the encoder, or the
    // rows after the first refill would differ.
    EXPECT_EQ(RowsOf(Format, Decode(Format, Data, false, 4).Pixels), Rows);
}

// Min code size 2: clear 4, end 5, first free 6, codes of 3 bits until entry 7 is added.
TEST(GIFLZW, DecodesHandPackedStreams) {
    const TGIFPixelFormat Format{6, 1, 8};
    // In the first case, 6 arrives while 6 is the next free code. It stands for the previous
    // string "1" plus its own first character, so it yields 1 1. The second 6 repeats that, making
    // five pixels in all, and adds entry 7, which is why the end code is packed with 4 bits.
    const struct {
        const char* Name;
        Bytes Data;
        std::vector<int> Row;
        bool Corrupted;
    } Cases[] = {
        {"a code equal to the next free code is the previous string plus its first character",
         PackCodes(2, {{4, 3}, {1, 3}, {6, 3}, {6, 3}, {5, 4}}),
         {1, 1, 1, 1, 1, 0},
         false},
        {"without a leading clear code the first code is a literal",
         PackCodes(2, {{2, 3}, {3, 3}, {6, 3}, {5, 4}}),
         {2, 3, 2, 3, 0, 0},
         false},
        {"an end code right after a clear ends the image",
         PackCodes(2, {{1, 3}, {4, 3}, {5, 3}, {2, 3}}),
         {1, 0, 0, 0, 0, 0},
         false},
        {"a clear right after a clear is taken again",
         PackCodes(2, {{4, 3}, {4, 3}, {3, 3}, {3, 3}, {5, 3}}),
         {3, 3, 0, 0, 0, 0},
         false},
        {"decoding stops when the last row is complete; data after it is ignored",
         PackCodes(2, {{4, 3}, {1, 3}, {2, 3}, {3, 3}, {1, 4}, {2, 4}, {3, 4}, {1, 4}, {3, 4}}),
         {1, 2, 3, 1, 2, 3},
         false},
        {"a code beyond the next free code is corrupt",
         PackCodes(2, {{4, 3}, {1, 3}, {7, 3}, {5, 3}}),
         {1, 0, 0, 0, 0, 0},
         true},
        {"data that ends before its end code is corrupt",
         PackCodes(2, {{4, 3}, {1, 3}, {2, 3}}),
         {1, 2, 0, 0, 0, 0},
         true},
    };
    for (const auto& C : Cases) {
        const TDecoded Back = Decode(Format, C.Data, false, 2);
        EXPECT_EQ(RowsOf(Format, Back.Pixels)[0], C.Row) << C.Name;
        // The flag separates an early but proper end from damage: both leave zeros at the end of
        // the row.
        EXPECT_EQ(Back.Corrupted, C.Corrupted) << C.Name;
    }
}

TEST(GIFLZW, PixelValuesAreMaskedToTheFrameDepth) {
    const TGIFPixelFormat Format{2, 1, 8};
    // Code size 3 permits values up to 7, but the frame has 2 bits. 7 & 3 is 3 and 5 & 3 is 1, so
    // no pixel can point beyond a palette of four.
    const TDecoded Back = Decode(Format, PackCodes(3, {{8, 4}, {7, 4}, {5, 4}, {9, 4}}), false, 2);
    EXPECT_EQ(RowsOf(Format, Back.Pixels)[0], (std::vector<int>{3, 1}));
}

TEST(GIFLZW, DamagedDataRaisesUnlessAccepted) {
    const TGIFPixelFormat Format{4, 2, 8};
    // The two code size cases lie below and above the accepted range, one fails on a code, and the
    // last runs out of data, where the stream's own message comes through.
    const struct {
        const char* Name;
        Bytes Data;
        const char* Message;
    } Cases[] = {
        {"code size 1", PackCodes(1, {{4, 3}, {1, 3}, {2, 3}, {5, 3}}), SGIFCodeSize},
        {"code size 10", PackCodes(10, {{1024, 11}, {1, 11}}), SGIFCodeSize},
        {"unknown code", PackCodes(2, {{4, 3}, {1, 3}, {7, 3}}), SGIFCorrupt},
        {"cut short", PackCodes(2, {{4, 3}, {1, 3}}), "Stream read error"},
    };
    for (const auto& C : Cases) {
        try {
            Decode(Format, C.Data, false, 2, false);
            ADD_FAILURE() << C.Name << ": no exception";
        } catch (const Exception& E) {
            EXPECT_EQ(E.Message(), C.Message) << C.Name;
        }
        // The same bytes again with acceptance: the damage is then reported through the flag and
        // no exception leaves the call.
        EXPECT_TRUE(Decode(Format, C.Data, false, 2, true).Corrupted) << C.Name;
    }
}

TEST(GIFLZW, CodeSizeOneAcceptedStopsAtTheFirstDataCode) {
    const TGIFPixelFormat Format{4, 1, 8};
    const TDecoded Back = Decode(Format, PackCodes(1, {{4, 3}, {1, 3}, {2, 3}, {5, 3}}), false, 2, true);
    EXPECT_TRUE(Back.Corrupted);
    // No pixel is stored, so the row still holds the zeros that Decode put there.
    EXPECT_EQ(RowsOf(Format, Back.Pixels)[0], (std::vector<int>{0, 0, 0, 0}));
}

TEST(GIFLZW, ProgressRunsFromStartToEndAndReportsFailures) {
    const TGIFPixelFormat Format{50, 50, 8};
    const Bytes Data = Encode(Format, Bytes(Format.ImageSize(), 9));
    std::vector<std::pair<TProgressStage, int>> Seen;
    auto Record = [&](TProgressStage Stage, std::uint8_t Percent, const AnsiString&) {
        Seen.push_back({Stage, Percent});
    };
    Bytes Pixels(Format.ImageSize());
    bool Corrupted = false;
    auto S = StreamOf(Data);
    DecodeGIFData(*S, Format, false, Record, Corrupted, Pixels, 8, true);
    // At least one report between start and end is required, so that the range checked below is
    // not empty.
    ASSERT_GE(Seen.size(), 3u);
    EXPECT_EQ(Seen.front(), std::make_pair(psStarting, 0));
    EXPECT_EQ(Seen.back(), std::make_pair(psEnding, 100));
    // The first and last entries are left out, as they are checked above. In between the
    // percentage may repeat but must not fall.
    EXPECT_TRUE(std::is_sorted(Seen.begin() + 1, Seen.end() - 1,
                               [](const auto& A, const auto& B) { return A.second < B.second; }));

    AnsiString Failure;
    auto Catch = [&](TProgressStage Stage, std::uint8_t Percent, const AnsiString& Message) {
        // A failure also ends with psEnding, but at 0 percent and with the error text; success
        // ends at 100.
        if (Stage == psEnding && Percent == 0)
            Failure = Message;
    };
    // A code size of 12 is refused at the first byte. The callback must have been given the
    // message before the exception arrives.
    auto Bad = StreamOf(PackCodes(12, {{1, 13}}));
    EXPECT_THROW(DecodeGIFData(*Bad, Format, false, Catch, Corrupted, Pixels, 8, false), EInvalidGraphicOperation);
    EXPECT_EQ(Failure, SGIFCodeSize);
}

TEST(GIFLZW, RejectsABufferTooSmallForTheFormat) {
    const TGIFPixelFormat Format{10, 10, 8};
    // One byte short is the closest case that must be refused.
    Bytes Small(Format.ImageSize() - 1);
    bool Corrupted = false;
    auto S = StreamOf(PackCodes(2, {{4, 3}, {5, 3}}));
    // Accept is true here and does not help: it covers damaged data, not a buffer the caller made
    // too small.
    EXPECT_THROW(DecodeGIFData(*S, Format, false, nullptr, Corrupted, Small, 8, true), EInvalidGraphicOperation);
    TMemoryStream Out;
    EXPECT_THROW(EncodeGIFData(Out, Format, false, nullptr, Small), EInvalidGraphicOperation);
}

} // namespace
