// Standard controls over the system's window classes: TScrollBar.
#pragma once

#include "platform/win/Controls.h"

enum TScrollBarKind : std::uint8_t { sbHorizontal, sbVertical };
enum TScrollCode : std::uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
using TScrollEvent = TEvent<void(TObject* Sender, TScrollCode ScrollCode, int& ScrollPos)>;

// A scroll bar control. Position stays within Min..Max - PageSize + 1 (Min..Max without a page).
class TScrollBar : public TWinControl {
    QUILL_CLASS(TScrollBar, TWinControl)

public:
    explicit TScrollBar(TComponent* AOwner);

    TScrollBarKind Kind() const noexcept { return fKind; }
    void SetKind(TScrollBarKind Value);
    int Min() const noexcept { return fMin; }
    void SetMin(int Value) { SetParams(fPosition, Value, fMax); }
    int Max() const noexcept { return fMax; }
    void SetMax(int Value) { SetParams(fPosition, fMin, Value); }
    int Position() const noexcept { return fPosition; }
    void SetPosition(int Value) { SetParams(Value, fMin, fMax); }
    int PageSize() const noexcept { return fPageSize; }
    void SetPageSize(int Value);
    // Raises EInvalidOperation when Max < Min.
    void SetParams(int APosition, int AMin, int AMax);
    int SmallChange() const noexcept { return fSmallChange; }
    void SetSmallChange(int Value) noexcept { fSmallChange = Value; }
    int LargeChange() const noexcept { return fLargeChange; }
    void SetLargeChange(int Value) noexcept { fLargeChange = Value; }

    TNotifyEvent OnChange;
    TScrollEvent OnScroll;

    void Dispatch(TMessage& Message) override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    virtual void Change();
    virtual void Scroll(TScrollCode ScrollCode, int& ScrollPos);

private:
    int MaxPosition() const noexcept;
    void ApplyScrollInfo();
    void DoScroll(std::uintptr_t WParam);

    TScrollBarKind fKind = sbHorizontal;
    int fMin = 0;
    int fMax = 100;
    int fPosition = 0;
    int fPageSize = 0;
    int fSmallChange = 1;
    int fLargeChange = 1;
};
