// What the item tests share: a listener that records the notifications an item sends, and an item whose
// style flags a test can set.
#pragma once

#include "toolbars/BarItem.h"

#include <ostream>
#include <vector>

namespace bartest {

struct TNotice {
    TBarCustomItem* Ancestor;
    bool Relayed;
    TBarItemChangeKind Kind;
    int Index;
    TBarCustomItem* Item;

    friend bool operator==(const TNotice&, const TNotice&) = default;
    friend std::ostream& operator<<(std::ostream& Out, const TNotice& N) {
        return Out << "{kind " << int(N.Kind) << ", index " << N.Index << ", relayed " << N.Relayed << "}";
    }
};

// Listens to one item for its lifetime (or until Stop) and records what it hears.
class TRecorder : public TObject {
public:
    explicit TRecorder(TBarCustomItem* Item) : fItem(Item) { fItem->AddChangeListener(Proc()); }
    ~TRecorder() override { Stop(); }

    void Stop() {
        if (fItem)
            fItem->RemoveChangeListener(Proc());
        fItem = nullptr;
    }
    TBarItemChangeProc Proc() { return {this, &TRecorder::Changed}; }
    std::vector<TBarItemChangeKind> Kinds() const {
        std::vector<TBarItemChangeKind> Result;
        for (const TNotice& N : Notices)
            Result.push_back(N.Kind);
        return Result;
    }

    std::vector<TNotice> Notices;

private:
    void Changed(TBarCustomItem* Ancestor, bool Relayed, TBarItemChangeKind Kind, int Index, TBarCustomItem* Item) {
        Notices.push_back({Ancestor, Relayed, Kind, Index, Item});
    }

    TBarCustomItem* fItem;
};

// An item with the style flags a test gives it.
class TStyledItem : public TBarCustomItem {
    QUILL_CLASS(TStyledItem, TBarCustomItem)

public:
    explicit TStyledItem(TComponent* AOwner, TBarItemStyleFlags Add = {}) : TBarCustomItem(AOwner) {
        SetStyleFlags(StyleFlags() + Add);
    }
};

} // namespace bartest
