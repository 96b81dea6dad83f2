// A component with a published property of every kind the property storage handles (simple kinds, a
// component reference, a string list, a collection, a nested object and an event), for the storage's tests
// and its fuzz target.
#pragma once

#include "platform/core/Collections.h"
#include "platform/core/Properties.h"
#include "platform/core/StringLists.h"

#include <memory>

enum TStoredShape : std::uint8_t { tsCircle, tsSquare, tsTriangle };
QUILL_ENUM(TStoredShape, "tsCircle", "tsSquare", "tsTriangle");
using TStoredShapes = TSet<TStoredShape>;

// A nested object, stored under the prefix of the property that holds it.
class TStoredFont : public TPersistent {
    QUILL_CLASS(TStoredFont, TPersistent)

public:
    int Color = 0;
    AnsiString Name = "Arial";
    void Assign(TPersistent* Source) override;
};

class TStoredColumn : public TCollectionItem {
    QUILL_CLASS(TStoredColumn, TCollectionItem)

public:
    using TCollectionItem::TCollectionItem;
    AnsiString Title;
    int Width = 0;
};

class TStoredWidget : public TComponent {
    QUILL_CLASS(TStoredWidget, TComponent)

public:
    explicit TStoredWidget(TComponent* AOwner);

    AnsiString Caption;
    int Count = 0;
    Int64 Big = 0;
    bool Checked = false;
    TStoredShape Shape = tsCircle;
    TStoredShapes Shapes;
    double Ratio = 0;
    float Scale = 0;
    char Letter = 'a';
    TVariant Data;
    TComponent* Buddy = nullptr;
    TNotifyEvent OnChange;

    TStrings* Items() const { return fItems.get(); }
    void SetItems(TStrings* Value) { fItems->Assign(Value); }
    TCollection* Columns() const { return fColumns.get(); }
    TStoredColumn* Column(int Index) const { return static_cast<TStoredColumn*>(fColumns->Items(Index)); }
    TStoredFont* Font() const { return fFont.get(); }
    void SetFont(TStoredFont* Value) { fFont->Assign(Value); }

private:
    std::unique_ptr<TStringList> fItems = std::make_unique<TStringList>();
    std::unique_ptr<TOwnedCollection> fColumns;
    std::unique_ptr<TStoredFont> fFont = std::make_unique<TStoredFont>();
};
