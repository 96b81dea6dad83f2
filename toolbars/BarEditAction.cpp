// The edit item's action and action link, and the edit item's side of them: what an edit action gives the items
// linked to it.
#include "toolbars/BarEditAction.h"

#include "platform/core/Properties.h"

// EditCaption, EditOptions, EditWidth and Text are published through their setters, so a write by
// property name also reaches the linked items. OnAcceptText is listed with its reader alone.
QUILL_PUBLISHED(TBarEditAction, Property("EditCaption", &TBarEditAction::EditCaption, &TBarEditAction::SetEditCaption),
                Property("EditOptions", &TBarEditAction::EditOptions, &TBarEditAction::SetEditOptions),
                Property("EditWidth", &TBarEditAction::EditWidth, &TBarEditAction::SetEditWidth),
                Property("Text", &TBarEditAction::Text, &TBarEditAction::SetText),
                Property("OnAcceptText", &TBarEditAction::OnAcceptText));

// --- Action ---------------------------------------------------------------------------------------------------

template <class T, class Pass> void TBarEditAction::ChangeValue(T& Field, const T& Value, Pass PassToLink) {
    // An equal value ends here: no link is visited and Change is not called.
    if (Field == Value)
        return;
    // The links must see the new value while Field still holds the old one, because each link
    // setter first compares the action's current value with the item's. With the action at width
    // 64 and items at 64 and 100, SetEditWidth(80) moves the first item to 80 and leaves the
    // second at 100. Storing first would compare 80 with 64 and update neither. Links of other
    // item kinds are skipped.
    for (TActionLink* Link : ActionLinksOf(this))
        if (auto* EditLink = As<TBarEditItemActionLink>(Link))
            PassToLink(*EditLink);
    Field = Value;
    Change();
}

void TBarEditAction::SetEditCaption(const AnsiString& Value) {
    ChangeValue(fEditCaption, Value, [&](TBarEditItemActionLink& Link) { Link.SetEditCaption(Value); });
}

void TBarEditAction::SetEditOptions(TBarEditItemOptions Value) {
    ChangeValue(fEditOptions, Value, [&](TBarEditItemActionLink& Link) { Link.SetEditOptions(Value); });
}

void TBarEditAction::SetEditWidth(int Value) {
    ChangeValue(fEditWidth, Value, [&](TBarEditItemActionLink& Link) { Link.SetEditWidth(Value); });
}

void TBarEditAction::SetText(const AnsiString& Value) {
    ChangeValue(fText, Value, [&](TBarEditItemActionLink& Link) { Link.SetText(Value); });
}

void TBarEditAction::SetOnAcceptText(const TBarAcceptTextEvent& Value) {
    ChangeValue(fOnAcceptText, Value, [&](TBarEditItemActionLink& Link) { Link.SetOnAcceptText(Value); });
}

// --- Link -----------------------------------------------------------------------------------------------------

bool TBarEditItemActionLink::IsEditCaptionLinked() const {
    // EditAction() is null when the action is not a TBarEditAction, and the property then counts
    // as unlinked.
    return EditAction() && EditAction()->EditCaption() == Item()->EditCaption();
}

bool TBarEditItemActionLink::IsEditOptionsLinked() const {
    return EditAction() && EditAction()->EditOptions() == Item()->EditOptions();
}

bool TBarEditItemActionLink::IsEditWidthLinked() const {
    return EditAction() && EditAction()->EditWidth() == Item()->EditWidth();
}

bool TBarEditItemActionLink::IsOnAcceptTextLinked() const {
    return EditAction() && EditAction()->OnAcceptText() == Item()->OnAcceptText;
}

bool TBarEditItemActionLink::IsTextLinked() const {
    // The item's text is compared as stored, after its CharCase conversion: under ecUpperCase an
    // action's "abc" does not match the item's "ABC".
    return EditAction() && EditAction()->Text() == Item()->Text();
}

void TBarEditItemActionLink::SetEditCaption(const AnsiString& Value) {
    // The test must come before the write, since it relies on the item and the action both still
    // holding their old values.
    if (IsEditCaptionLinked())
        Item()->SetEditCaption(Value);
}

void TBarEditItemActionLink::SetEditOptions(TBarEditItemOptions Value) {
    if (IsEditOptionsLinked())
        Item()->SetEditOptions(Value);
}

void TBarEditItemActionLink::SetEditWidth(int Value) {
    if (IsEditWidthLinked())
        Item()->SetEditWidth(Value);
}

void TBarEditItemActionLink::SetOnAcceptText(const TBarAcceptTextEvent& Value) {
    if (IsOnAcceptTextLinked())
        Item()->OnAcceptText = Value;
}

void TBarEditItemActionLink::SetText(const AnsiString& Value) {
    if (IsTextLinked())
        Item()->SetText(Value);
}

// --- The edit item's side ---------------------------------------------------------------------------------------

std::unique_ptr<TBarCustomItemActionLink> TBarEditItem::CreateActionLink() {
    // The link casts its client back to TBarEditItem without a check, so it has to be created with
    // an edit item, as here.
    return std::make_unique<TBarEditItemActionLink>(this);
}

// With CheckDefaults false the action's values below overwrite the item's. With it true they only
// fill properties that are still empty, so a caption set on the item survives.
void TBarEditItem::ActionChange(TObject* Sender, bool CheckDefaults) {
    TBarCustomItem::ActionChange(Sender, CheckDefaults);
    // Another kind of action gets the inherited handling and nothing more.
    const auto* Source = As<TBarEditAction>(Sender);
    if (!Source)
        return;
    if (!CheckDefaults || fEditCaption.empty())
        SetEditCaption(Source->EditCaption());
    if (!CheckDefaults || fEditOptions.Empty())
        SetEditOptions(Source->EditOptions());
    if (!CheckDefaults || fText.empty())
        SetText(Source->Text());
    if (!CheckDefaults || !OnAcceptText)
        OnAcceptText = Source->OnAcceptText();
}
