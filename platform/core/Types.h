// Small value types shared by the whole class library: integer aliases, text, points, rectangles,
// sizes, and the bit set that stands for a set of enumeration values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>

using AnsiString = std::string;
using Int64 = std::int64_t;

struct TPoint {
    int X = 0;
    int Y = 0;

    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int cx = 0;
    int cy = 0;

    friend bool operator==(const TSize&, const TSize&) = default;
};

// Layout-compatible with the Win32 RECT; Right and Bottom are exclusive.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    constexpr int Width() const noexcept { return Right - Left; }
    constexpr int Height() const noexcept { return Bottom - Top; }
    constexpr TPoint TopLeft() const noexcept { return {Left, Top}; }
    constexpr TPoint BottomRight() const noexcept { return {Right, Bottom}; }
    constexpr bool IsEmpty() const noexcept { return Right <= Left || Bottom <= Top; }
    constexpr bool Contains(TPoint P) const noexcept {
        return P.X >= Left && P.X < Right && P.Y >= Top && P.Y < Bottom;
    }
    constexpr void Offset(int DX, int DY) noexcept {
        Left += DX;
        Right += DX;
        Top += DY;
        Bottom += DY;
    }

    friend bool operator==(const TRect&, const TRect&) = default;
};

constexpr TPoint Point(int X, int Y) noexcept {
    return {X, Y};
}
constexpr TRect Rect(int Left, int Top, int Right, int Bottom) noexcept {
    return {Left, Top, Right, Bottom};
}
constexpr TRect Bounds(int Left, int Top, int Width, int Height) noexcept {
    return {Left, Top, Left + Width, Top + Height};
}

// Where R moves to lie within Area: pushed back over the right and bottom edges first, then over the left and top
// ones, so a rectangle larger than the area keeps its top-left corner (a window's caption) in it.
constexpr TPoint PlaceWithin(const TRect& R, const TRect& Area) noexcept {
    TPoint P = R.TopLeft();
    if (R.Right > Area.Right)
        P.X -= R.Right - Area.Right;
    if (R.Bottom > Area.Bottom)
        P.Y -= R.Bottom - Area.Bottom;
    P.X = P.X < Area.Left ? Area.Left : P.X;
    P.Y = P.Y < Area.Top ? Area.Top : P.Y;
    return P;
}
// R moved within Area as PlaceWithin does, then cut to the area's size each way it is larger.
constexpr TRect FitWithin(const TRect& R, const TRect& Area) noexcept {
    const TPoint P = PlaceWithin(R, Area);
    const int Width = R.Width() < Area.Width() ? R.Width() : Area.Width();
    const int Height = R.Height() < Area.Height() ? R.Height() : Area.Height();
    return Bounds(P.X, P.Y, Width, Height);
}

// A set of values of an enumeration whose ordinals lie in 0..63, with the operators of a
// set type: + union, - difference, * intersection, Contains for membership.
template <class E> class TSet {
public:
    using Element = E;
    static constexpr int Capacity = 64;

    constexpr TSet() noexcept = default;
    constexpr TSet(std::initializer_list<E> Items) noexcept {
        for (E Item : Items)
            Include(Item);
    }

    static constexpr TSet FromBits(std::uint64_t Bits) noexcept {
        TSet Result;
        Result.fBits = Bits;
        return Result;
    }
    constexpr std::uint64_t Bits() const noexcept { return fBits; }

    constexpr bool Contains(E Item) const noexcept { return (fBits & Mask(Item)) != 0; }
    constexpr bool Empty() const noexcept { return fBits == 0; }
    constexpr TSet& Include(E Item) noexcept {
        fBits |= Mask(Item);
        return *this;
    }
    constexpr TSet& Exclude(E Item) noexcept {
        fBits &= ~Mask(Item);
        return *this;
    }

    constexpr TSet operator+(TSet Other) const noexcept { return FromBits(fBits | Other.fBits); }
    constexpr TSet operator-(TSet Other) const noexcept { return FromBits(fBits & ~Other.fBits); }
    constexpr TSet operator*(TSet Other) const noexcept { return FromBits(fBits & Other.fBits); }
    constexpr TSet& operator+=(TSet Other) noexcept { return *this = *this + Other; }
    constexpr TSet& operator-=(TSet Other) noexcept { return *this = *this - Other; }
    constexpr TSet& operator*=(TSet Other) noexcept { return *this = *this * Other; }
    // Subset test: every member of this set is in Other.
    constexpr bool operator<=(TSet Other) const noexcept { return (fBits & ~Other.fBits) == 0; }

    friend constexpr bool operator==(TSet, TSet) noexcept = default;

private:
    static constexpr std::uint64_t Mask(E Item) noexcept { return std::uint64_t{1} << static_cast<unsigned>(Item); }

    std::uint64_t fBits = 0;
};

// A set of byte values (a "set of char"), as the scanners and character classes use.
class TCharSet {
public:
    constexpr TCharSet() noexcept = default;
    constexpr TCharSet(std::initializer_list<unsigned char> Chars) noexcept {
        for (unsigned char C : Chars)
            Include(C);
    }

    // All bytes from First to Last inclusive.
    static constexpr TCharSet Range(unsigned char First, unsigned char Last) noexcept {
        TCharSet Result;
        for (unsigned C = First; C <= Last; ++C)
            Result.Include(static_cast<unsigned char>(C));
        return Result;
    }

    constexpr bool Contains(unsigned char C) const noexcept { return (fWords[C >> 6] >> (C & 63)) & 1; }
    constexpr bool Contains(char C) const noexcept { return Contains(static_cast<unsigned char>(C)); }
    constexpr TCharSet& Include(unsigned char C) noexcept {
        fWords[C >> 6] |= std::uint64_t{1} << (C & 63);
        return *this;
    }
    constexpr TCharSet& Exclude(unsigned char C) noexcept {
        fWords[C >> 6] &= ~(std::uint64_t{1} << (C & 63));
        return *this;
    }
    constexpr TCharSet operator+(const TCharSet& Other) const noexcept {
        TCharSet Result;
        for (int I = 0; I < 4; ++I)
            Result.fWords[I] = fWords[I] | Other.fWords[I];
        return Result;
    }
    constexpr TCharSet operator-(const TCharSet& Other) const noexcept {
        TCharSet Result;
        for (int I = 0; I < 4; ++I)
            Result.fWords[I] = fWords[I] & ~Other.fWords[I];
        return Result;
    }

    friend constexpr bool operator==(const TCharSet&, const TCharSet&) noexcept = default;

private:
    std::uint64_t fWords[4] = {};
};

// Keyboard and mouse modifier state that the input events carry.
enum TShiftStateItem : std::uint8_t { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateItem>;

enum TMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };
