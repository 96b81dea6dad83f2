// Colour reduction to 8 bits: the pixel walk shared by all methods, the fixed palettes, the popularity
// quantiser with its coarsening masks, and the median cut with its box splitting.
#include "support/KitGraphReduce.h"

#include "platform/core/Exceptions.h"

#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace {

struct TRGB {
    std::uint8_t R = 0;
    std::uint8_t G = 0;
    std::uint8_t B = 0;

    friend bool operator==(const TRGB&, const TRGB&) = default;
};

// Index must be in 0..255, as it is not checked: entry 5 takes bytes 20 to 23, blue first and the
// fourth byte zero.
void SetEntry(TReductionPalette& Palette, int Index, TRGB C) noexcept {
    std::uint8_t* E = Palette.data() + 4 * Index;
    E[0] = C.B;
    E[1] = C.G;
    E[2] = C.R;
    E[3] = 0;
}

// Reads every pixel, rows from the first in memory to the last, and stores the index Map gives it in the 8-bit
// row at the start of the same memory; no output byte lies after an input byte still to be read.
template <class F> void MapPixels(std::span<std::uint8_t> Pixels, int Width, int Height, F&& Map) {
    const std::size_t In = RowSize24(Width);
    const std::size_t Out = RowSize8(Width);
    // With Width 3 a row is read from 12 bytes and written to 4, so row 2 comes from byte 24 and
    // goes to byte 8. Going from the last row to the first would overwrite rows not yet mapped.
    for (int Y = 0; Y < Height; ++Y) {
        const std::uint8_t* Source = Pixels.data() + Y * In;
        std::uint8_t* Dest = Pixels.data() + Y * Out;
        for (int X = 0; X < Width; ++X, Source += 3)
            Dest[X] = Map(Y, X, TRGB{Source[2], Source[1], Source[0]});
    }
}

// Visits the pixels in the same order as MapPixels but leaves them unchanged, so a method can
// count first and map afterwards. MedianCut relies on the two orders being equal.
template <class F> void ForEachPixel(std::span<const std::uint8_t> Pixels, int Width, int Height, F&& Visit) {
    const std::size_t In = RowSize24(Width);
    for (int Y = 0; Y < Height; ++Y) {
        const std::uint8_t* Source = Pixels.data() + Y * In;
        for (int X = 0; X < Width; ++X, Source += 3)
            Visit(TRGB{Source[2], Source[1], Source[0]});
    }
}

// ---- nearest-level tables -----------------------------------------------------------------------------------

struct TLevelTable {
    int Count;
    std::array<std::uint8_t, 8> Levels;
    std::array<std::uint8_t, 256> Nearest;
};

TLevelTable MakeLevels(int Count, std::initializer_list<std::uint8_t> Levels) {
    TLevelTable T{Count, {}, {}};
    std::copy(Levels.begin(), Levels.end(), T.Levels.begin());
    for (int V = 0; V < 256; ++V) {
        // The strict comparison keeps the lower level on a tie: with eight levels, 18 is equally
        // far from 0 and 36 and stays at index 0.
        int Best = 0;
        for (int L = 1; L < Count; ++L)
            if (std::abs(V - T.Levels[L]) < std::abs(V - T.Levels[Best]))
                Best = L;
        T.Nearest[V] = static_cast<std::uint8_t>(Best);
    }
    return T;
}

// The tables are built once, at the first call, and shared by later ones. A Count other than 4, 6,
// 7 or 8 gets the table of four levels.
const TLevelTable& Levels(int Count) {
    static const TLevelTable Tables[] = {
        MakeLevels(4, {0, 85, 170, 255}),
        MakeLevels(6, {0, 51, 102, 153, 204, 255}),
        MakeLevels(7, {0, 43, 85, 128, 170, 213, 255}),
        MakeLevels(8, {0, 36, 73, 109, 146, 182, 219, 255}),
    };
    for (const auto& T : Tables)
        if (T.Count == Count)
            return T;
    return Tables[0];
}

// ---- fixed palettes -----------------------------------------------------------------------------------------

void FillUnused(TReductionPalette& Palette, int From) {
    std::fill(Palette.begin() + 4 * From, Palette.end(), std::uint8_t{0x80});
}

// Makes a palette of every combination of the levels and sends each channel to its nearest level
// on its own, whatever colours the picture has. The product of the three counts must not pass 256,
// as indexes are bytes: 6 * 6 * 6 gives 216 and 7 * 8 * 4 gives 224.
int Truncate(std::span<std::uint8_t> Pixels, int Width, int Height, TReductionPalette& Palette, int RedLevels,
             int GreenLevels, int BlueLevels) {
    const TLevelTable& R = Levels(RedLevels);
    const TLevelTable& G = Levels(GreenLevels);
    const TLevelTable& B = Levels(BlueLevels);
    const int Used = RedLevels * GreenLevels * BlueLevels;
    FillUnused(Palette, Used);
    // Takes the index apart with blue running fastest. At six levels each, 181 gives blue 181 % 6
    // = 1, green 30 % 6 = 0 and red 30 / 6 = 5, the colour (255, 0, 51).
    for (int I = 0; I < Used; ++I) {
        const int Blue = I % BlueLevels;
        const int Green = I / BlueLevels % GreenLevels;
        const int Red = I / BlueLevels / GreenLevels;
        SetEntry(Palette, I, {R.Levels[Red], G.Levels[Green], B.Levels[Blue]});
    }
    // Builds the index in the reverse of the loop above, so the two must change together: (255, 0,
    // 51) gives (5 * 6 + 0) * 6 + 1 = 181.
    MapPixels(Pixels, Width, Height, [&](int, int, TRGB C) {
        return static_cast<std::uint8_t>((R.Nearest[C.R] * GreenLevels + G.Nearest[C.G]) * BlueLevels + B.Nearest[C.B]);
    });
    return Used;
}

int Grayscale(std::span<std::uint8_t> Pixels, int Width, int Height, TReductionPalette& Palette) {
    for (int I = 0; I < 256; ++I) {
        const auto V = static_cast<std::uint8_t>(I);
        SetEntry(Palette, I, {V, V, V});
    }
    MapPixels(Pixels, Width, Height,
              [](int, int, TRGB C) { return static_cast<std::uint8_t>((C.R * 77 + C.G * 150 + C.B * 29) >> 8); });
    return 0;
}

// Each pixel shows one channel, chosen by its place, at 64 levels.
int Tripel(std::span<std::uint8_t> Pixels, int Width, int Height, TReductionPalette& Palette) {
    Palette.fill(0);
    for (int I = 0; I < 64; ++I) {
        const auto V = static_cast<std::uint8_t>(4 * I);
        SetEntry(Palette, I, {V, 0, 0});
        SetEntry(Palette, 64 + I, {0, V, 0});
        SetEntry(Palette, 128 + I, {0, 0, V});
    }
    MapPixels(Pixels, Width, Height, [](int Y, int X, TRGB C) {
        // The channel moves on by one with each column and each row, which gives diagonal stripes.
        // A red of 200 at row 0, column 0 becomes 200 >> 2 = 50, and entry 50 shows red 4 * 50 =
        // 200.
        switch ((Y + X) % 3) {
        case 0:
            return static_cast<std::uint8_t>(C.R >> 2);
        case 1:
            return static_cast<std::uint8_t>((C.G >> 2) + 64);
        default:
            return static_cast<std::uint8_t>((C.B >> 2) + 128);
        }
    });
    return 0;
}

// ---- popularity ---------------------------------------------------------------------------------------------

constexpr int MaxPopularEntries = 2049;
// More than twice the 2049 entries that may be stored, so some slots stay empty and the search in
// Slot comes to an end.
constexpr int PopularSlots = 5191;
constexpr std::uint16_t EmptySlot = 0xFFFF;

struct TPopularEntry {
    TRGB Color;
    std::uint32_t Count = 0;
    std::uint8_t Index = 0;
};

// Distinct colours under three channel masks, found through a hash of open slots.
class TPopularityTable {
public:
    // Colours that differ only in masked bits become one: with the blue mask at 0xFE, blue 6 and
    // blue 7 both turn into 6.
    TRGB Masked(TRGB C) const noexcept {
        return {static_cast<std::uint8_t>(C.R & fRed), static_cast<std::uint8_t>(C.G & fGreen),
                static_cast<std::uint8_t>(C.B & fBlue)};
    }

    // The slot of the colour: its entry, or the empty slot where it belongs.
    int Slot(TRGB C) const noexcept {
        // The product is at most 510 * 510 * 510 = 132651000, which fits an int. Many colours
        // share a start, pure red, green and blue all giving 0, so the colour itself is compared
        // below.
        int S = (C.R + C.G) * (C.G + C.B) * (C.B + C.R) % PopularSlots;
        while (fSlots[S] != EmptySlot && !(Entries[fSlots[S]].Color == C))
            S = S + 1 == PopularSlots ? 0 : S + 1;
        return S;
    }

    // Counts every pixel; false when the colours do not fit the table.
    bool Count(std::span<const std::uint8_t> Pixels, int Width, int Height) {
        // Must come before the first call of Slot, because the array starts as zeros, which would
        // all point to entry 0. It also drops what a count under finer masks left behind.
        fSlots.fill(EmptySlot);
        Entries.clear();
        bool Fits = true;
        ForEachPixel(Pixels, Width, Height, [&](TRGB C) {
            if (!Fits)
                return;
            C = Masked(C);
            const int S = Slot(C);
            if (fSlots[S] != EmptySlot) {
                ++Entries[fSlots[S]].Count;
            } else if (Entries.size() < MaxPopularEntries) {
                fSlots[S] = static_cast<std::uint16_t>(Entries.size());
                Entries.push_back({C, 1, 0});
            } else {
                Fits = false;
            }
        });
        return Fits;
    }

    // Drops one more bit: blue, red, green, blue, red, green, ...
    void Coarsen() noexcept {
        // The cast cuts off the bit shifted out at the top, so 0xFF becomes 0xFE and then 0xFC. A
        // coarser mask is thus the smaller number, which the comparisons below use to find whose
        // turn it is.
        auto Drop = [](std::uint8_t& Mask) { Mask = static_cast<std::uint8_t>(Mask << 1); };
        if (fRed < fGreen)
            Drop(fGreen);
        else if (fRed <= fBlue)
            Drop(fBlue);
        else
            Drop(fRed);
    }

    // Needs a colour that the last successful Count has seen, with the masks unchanged since; only
    // then does Slot end at an entry.
    std::uint8_t IndexOf(TRGB C) const noexcept { return Entries[fSlots[Slot(Masked(C))]].Index; }

    std::vector<TPopularEntry> Entries;

private:
    std::uint8_t fRed = 0xFF;
    std::uint8_t fGreen = 0xFF;
    std::uint8_t fBlue = 0xFF;
    std::array<std::uint16_t, PopularSlots> fSlots{};
};

int Popularity(std::span<std::uint8_t> Pixels, int Width, int Height, TReductionPalette& Palette, int Colors) {
    auto Table = std::make_unique<TPopularityTable>();
    // Ends after 13 rounds at the latest: 4 bits of red, 4 of green and 3 of blue are then left,
    // which makes 2048 colours and fits the 2049 entries.
    while (!Table->Count(Pixels, Width, Height))
        Table->Coarsen();
    std::vector<TPopularEntry>& Entries = Table->Entries;

    // The most frequent colours, the earliest found first among equals.
    std::vector<int> Order(Entries.size());
    std::iota(Order.begin(), Order.end(), 0);
    // Sorts numbers instead of the entries, because the table's slots refer to entries by position
    // and moving them would break IndexOf.
    std::stable_sort(Order.begin(), Order.end(), [&](int A, int B) { return Entries[A].Count > Entries[B].Count; });
    const int Taken = std::min<int>(Colors, static_cast<int>(Order.size()));
    std::vector<TRGB> Chosen(static_cast<std::size_t>(Colors), TRGB{128, 128, 128});
    std::vector<bool> IsTaken(Entries.size());
    for (int I = 0; I < Taken; ++I) {
        TPopularEntry& E = Entries[Order[I]];
        E.Index = static_cast<std::uint8_t>(I);
        Chosen[I] = E.Color;
        IsTaken[Order[I]] = true;
    }
    for (int I = 0; I < 256; ++I)
        SetEntry(Palette, I, I < Colors ? Chosen[I] : TRGB{128, 128, 128});

    auto Distance = [](TRGB A, TRGB B) {
        const int R = A.R - B.R, G = A.G - B.G, Bl = A.B - B.B;
        return R * R + G * G + Bl * Bl;
    };
    // Finds work only when there are more than Colors entries, and then each place in Chosen holds
    // a real colour, so the grey filling is not matched. On equal distance the lower index wins.
    for (std::size_t E = 0; E < Entries.size(); ++E) {
        if (IsTaken[E])
            continue;
        int Best = 0;
        for (int P = 1; P < Colors; ++P)
            if (Distance(Entries[E].Color, Chosen[P]) < Distance(Entries[E].Color, Chosen[Best]))
                Best = P;
        Entries[E].Index = static_cast<std::uint8_t>(Best);
    }
    MapPixels(Pixels, Width, Height, [&](int, int, TRGB C) { return Table->IndexOf(C); });
    return 0;
}

// ---- median cut ---------------------------------------------------------------------------------------------

constexpr int Cells = 4096;

struct TCell {
    std::uint8_t Channel[3]; // red, green, blue at 4 bits
    std::uint32_t Count = 0;
    std::uint8_t Index = 0;
};

// Min and Extent are in byte values, not in cell steps, and Pixels is the sum of the counts of the
// cells. MedianCut chooses the next box to split by its extents.
struct TBox {
    int Min[3] = {0, 0, 0};
    int Extent[3] = {255, 255, 255};
    std::uint32_t Pixels = 0;
    std::vector<std::uint16_t> Cells; // in list order
};

// Quicksort with the middle element as pivot, small parts by an insertion that puts each cell before its equals;
// the order of equal cells decides where a box is split, so it is kept exactly.
void SortCells(std::vector<std::uint16_t>& A, int Lo, int Hi, const std::vector<TCell>& Cell, int Channel) {
    auto Key = [&](int I) { return Cell[A[I]].Channel[Channel]; };
    if (Hi - Lo + 1 < 8) {
        for (int I = Lo + 1; I <= Hi; ++I) {
            const std::uint16_t V = A[I];
            const int K = Cell[V].Channel[Channel];
            int J = I;
            while (J > Lo && Key(J - 1) >= K) {
                A[J] = A[J - 1];
                --J;
            }
            A[J] = V;
        }
        return;
    }
    // Kept as a value, since the swaps below may move the middle element.
    const int Pivot = Key((Lo + Hi) / 2);
    int I = Lo;
    int J = Hi;
    do {
        while (Key(I) < Pivot)
            ++I;
        while (Key(J) > Pivot)
            --J;
        if (I <= J) {
            std::swap(A[I], A[J]);
            ++I;
            --J;
        }
    } while (I <= J);
    if (Lo < J)
        SortCells(A, Lo, J, Cell, Channel);
    if (I < Hi)
        SortCells(A, I, Hi, Cell, Channel);
}

int MedianCut(std::span<std::uint8_t> Pixels, int Width, int Height, TReductionPalette& Palette, int Colors) {
    std::vector<TCell> Cell(Cells);
    for (int I = 0; I < Cells; ++I)
        Cell[I] = {{static_cast<std::uint8_t>(I >> 8), static_cast<std::uint8_t>(I >> 4 & 15),
                    static_cast<std::uint8_t>(I & 15)},
                   0,
                   0};
    // Remembers the cell of each pixel in walking order, so the mapping at the end need not work
    // it out again.
    std::vector<std::uint16_t> CellOf(static_cast<std::size_t>(Width) * Height);
    std::size_t P = 0;
    ForEachPixel(Pixels, Width, Height, [&](TRGB C) {
        // The top four bits of each channel form a 12-bit number: (200, 100, 50) gives 12, 6 and
        // 3, so cell 12 * 256 + 6 * 16 + 3 = 3171.
        const auto I = static_cast<std::uint16_t>((C.R >> 4) << 8 | (C.G >> 4) << 4 | C.B >> 4);
        ++Cell[I].Count;
        CellOf[P++] = I;
    });

    std::vector<TBox> Boxes(1);
    Boxes[0].Pixels = static_cast<std::uint32_t>(CellOf.size());
    for (int I = 0; I < Cells; ++I)
        if (Cell[I].Count > 0)
            Boxes[0].Cells.push_back(static_cast<std::uint16_t>(I));

    while (static_cast<int>(Boxes.size()) < Colors) {
        // Picks the widest side of a box that has at least two cells; on equal width the earlier
        // box wins, and within a box red before green before blue. When no box can be split, the
        // palette ends up with fewer than Colors entries.
        int Chosen = -1;
        int Channel = 0;
        int Widest = -1;
        for (std::size_t B = 0; B < Boxes.size(); ++B)
            for (int Ch = 0; Ch < 3; ++Ch)
                if (Boxes[B].Cells.size() >= 2 && Boxes[B].Extent[Ch] > Widest) {
                    Widest = Boxes[B].Extent[Ch];
                    Chosen = static_cast<int>(B);
                    Channel = Ch;
                }
        if (Chosen < 0)
            break;
        // A reference into Boxes: the push_back that may move the boxes has to stay the last step
        // of the round.
        TBox& Box = Boxes[static_cast<std::size_t>(Chosen)];
        SortCells(Box.Cells, 0, static_cast<int>(Box.Cells.size()) - 1, Cell, Channel);

        // The lower box takes cells while its pixels stay within half, but gets at least one and
        // leaves at least one. Counts of 5, 3, 4 and 8 have a half of 10: 5 + 3 = 8 fits and 12
        // does not, so two cells go to each side.
        const std::uint32_t Half = Box.Pixels / 2;
        std::size_t Lower = 1;
        std::uint32_t LowerPixels = Cell[Box.Cells[0]].Count;
        while (Lower + 1 < Box.Cells.size() && LowerPixels + Cell[Box.Cells[Lower]].Count <= Half)
            LowerPixels += Cell[Box.Cells[Lower++]].Count;

        TBox Upper;
        std::copy(std::begin(Box.Min), std::end(Box.Min), Upper.Min);
        std::copy(std::begin(Box.Extent), std::end(Box.Extent), Upper.Extent);
        Upper.Pixels = Box.Pixels - LowerPixels;
        Upper.Cells.assign(Box.Cells.begin() + static_cast<std::ptrdiff_t>(Lower), Box.Cells.end());
        // Upper is finished first because it reads the extent that Box then loses. From Min 0 and
        // Extent 255, a lower part ending at channel value 6 and an upper part starting at 8 give
        // the upper box Min 128 and Extent 127, and the lower one Extent 96.
        Upper.Min[Channel] = 16 * Cell[Upper.Cells.front()].Channel[Channel];
        Upper.Extent[Channel] = Box.Min[Channel] + Box.Extent[Channel] - Upper.Min[Channel];
        Box.Cells.resize(Lower);
        Box.Pixels = LowerPixels;
        Box.Extent[Channel] = 16 * Cell[Box.Cells.back()].Channel[Channel] - Box.Min[Channel];
        Boxes.push_back(std::move(Upper));
    }

    std::fill(Palette.begin() + 4 * static_cast<std::ptrdiff_t>(Boxes.size()), Palette.end(), std::uint8_t{0});
    for (std::size_t B = 0; B < Boxes.size(); ++B) {
        const auto& List = Boxes[B].Cells;
        if (List.empty())
            continue;
        int Sum[3] = {0, 0, 0};
        for (std::uint16_t C : List) {
            Cell[C].Index = static_cast<std::uint8_t>(B);
            for (int Ch = 0; Ch < 3; ++Ch)
                Sum[Ch] += Cell[C].Channel[Ch];
        }
        const int N = static_cast<int>(List.size());
        // The mean of the cells, each counted once however many pixels it has. The 15 is added to
        // the whole sum: a lone cell value of 15 gives 255, while 4 and 6 together give (160 + 15)
        // / 2 = 87.
        TRGB Color{static_cast<std::uint8_t>((16 * Sum[0] + 15) / N), static_cast<std::uint8_t>((16 * Sum[1] + 15) / N),
                   static_cast<std::uint8_t>((16 * Sum[2] + 15) / N)};
        // A box of the darkest cell alone comes out as (15, 15, 15); this makes it true black.
        if (Color.R <= 16 && Color.G <= 16 && Color.B <= 16)
            Color = {};
        SetEntry(Palette, static_cast<int>(B), Color);
    }
    // Starts again at the first pixel, as MapPixels walks in the order in which CellOf was filled.
    P = 0;
    MapPixels(Pixels, Width, Height, [&](int, int, TRGB) { return Cell[CellOf[P++]].Index; });
    return static_cast<int>(Boxes.size());
}

} // namespace

// The result is the number of the level, not its value: with six levels, 100 gives 2, which stands
// for 102.
std::uint8_t NearestLevel(int Count, std::uint8_t Value) noexcept {
    return Levels(Count).Nearest[Value];
}

int ReduceTo8Bit(std::span<std::uint8_t> Pixels, int Width, int Height, TReductionMethod Method,
                 TReductionPalette& Palette) {
    // The pixel walks do not check their bounds, so this comes first. Negative sizes are tested
    // before RowSize24, which would turn them into huge unsigned numbers.
    if (Width < 0 || Height < 0 || Pixels.size() < RowSize24(Width) * static_cast<std::size_t>(Height))
        throw EInvalidGraphicOperation("Invalid pixel buffer for colour reduction");
    switch (Method) {
    case rmMedianCut:
        return MedianCut(Pixels, Width, Height, Palette, 256);
    case rmTruncate784:
        return Truncate(Pixels, Width, Height, Palette, 7, 8, 4);
    case rmTruncate666:
        return Truncate(Pixels, Width, Height, Palette, 6, 6, 6);
    case rmTripel:
        return Tripel(Pixels, Width, Height, Palette);
    case rmGrayscale:
        return Grayscale(Pixels, Width, Height, Palette);
    // Takes rmPopularity as well as a value outside the enumeration.
    default:
        return Popularity(Pixels, Width, Height, Palette, 256);
    }
}
