// The published properties of the stored widget.
#include "tests/support/StoredWidget.h"

// Copies the stored font, builds the stored widget and lists under text names the members that
// property storage can reach. Simple members give the same member pointer for reading and writing.
// The string list and the font are written through setters that copy into objects the widget owns,
// and the collection is given a reader only. A source that is not a stored font goes to the
// inherited Assign.
void TStoredFont::Assign(TPersistent* Source) {
    auto* Other = As<TStoredFont>(Source);
    if (!Other) {
        inherited::Assign(Source);
        return;
    }
    Color = Other->Color;
    Name = Other->Name;
}

// The collection gets this widget as its owner and TStoredColumn as its item class. The unchecked
// static_cast in Column relies on that item class.
TStoredWidget::TStoredWidget(TComponent* AOwner)
    : TComponent(AOwner), fColumns(std::make_unique<TOwnedCollection>(this, CollectionItemClass<TStoredColumn>())) {}

QUILL_PUBLISHED(TStoredFont, Property("Color", &TStoredFont::Color, &TStoredFont::Color, "TColor"),
                Property("Name", &TStoredFont::Name, &TStoredFont::Name));
QUILL_PUBLISHED(TStoredColumn, Property("Title", &TStoredColumn::Title, &TStoredColumn::Title),
                Property("Width", &TStoredColumn::Width, &TStoredColumn::Width));
QUILL_PUBLISHED(TStoredWidget, Property("Caption", &TStoredWidget::Caption, &TStoredWidget::Caption),
                Property("Count", &TStoredWidget::Count, &TStoredWidget::Count),
                Property("Big", &TStoredWidget::Big, &TStoredWidget::Big),
                Property("Checked", &TStoredWidget::Checked, &TStoredWidget::Checked),
                Property("Shape", &TStoredWidget::Shape, &TStoredWidget::Shape),
                Property("Shapes", &TStoredWidget::Shapes, &TStoredWidget::Shapes),
                Property("Ratio", &TStoredWidget::Ratio, &TStoredWidget::Ratio),
                Property("Scale", &TStoredWidget::Scale, &TStoredWidget::Scale),
                Property("Letter", &TStoredWidget::Letter, &TStoredWidget::Letter),
                Property("Data", &TStoredWidget::Data, &TStoredWidget::Data),
                Property("Buddy", &TStoredWidget::Buddy, &TStoredWidget::Buddy),
                Property("Items", &TStoredWidget::Items, &TStoredWidget::SetItems),
                Property("Columns", &TStoredWidget::Columns),
                Property("Font", &TStoredWidget::Font, &TStoredWidget::SetFont),
                Property("OnChange", &TStoredWidget::OnChange));
