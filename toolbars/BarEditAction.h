// The edit item's action: TBarEditAction carries an edit item's caption, options, box width, text and accept
// handler, and TBarEditItemActionLink passes each change on to the edit items that still show the action's value.
#pragma once

#include "toolbars/BarExtItems.h"

class TBarEditAction : public TAction {
    QUILL_CLASS(TBarEditAction, TAction)

public:
    // Like every TAction it stays enabled without an execute handler: an edit item needs none to be typed in.
    explicit TBarEditAction(TComponent* AOwner) : TAction(AOwner) {}

    // Each writer hands a new value to the linked items that showed the old one, then stores it and tells the
    // action's change.
    const AnsiString& EditCaption() const noexcept { return fEditCaption; }
    void SetEditCaption(const AnsiString& Value);
    TBarEditItemOptions EditOptions() const noexcept { return fEditOptions; }
    void SetEditOptions(TBarEditItemOptions Value);
    int EditWidth() const noexcept { return fEditWidth; }
    void SetEditWidth(int Value);
    const AnsiString& Text() const noexcept { return fText; }
    void SetText(const AnsiString& Value);
    const TBarAcceptTextEvent& OnAcceptText() const noexcept { return fOnAcceptText; }
    void SetOnAcceptText(const TBarAcceptTextEvent& Value);

private:
    // Runs Pass on the edit-item link of every client, then stores Value in Field and announces the change.
    template <class T, class Pass> void ChangeValue(T& Field, const T& Value, Pass PassToLink);

    AnsiString fEditCaption;
    TBarEditItemOptions fEditOptions;
    int fEditWidth = 64;
    AnsiString fText;
    TBarAcceptTextEvent fOnAcceptText;
};

// An edit item's tie to its action. A property is linked while the action is a TBarEditAction whose value equals
// the item's; only a linked property follows the action.
class TBarEditItemActionLink : public TBarCustomItemActionLink {
    QUILL_CLASS(TBarEditItemActionLink, TBarCustomItemActionLink)

public:
    explicit TBarEditItemActionLink(TBarEditItem* Client) : TBarCustomItemActionLink(Client) {}

    bool IsEditCaptionLinked() const;
    bool IsEditOptionsLinked() const;
    bool IsEditWidthLinked() const;
    bool IsOnAcceptTextLinked() const;
    bool IsTextLinked() const;

    void SetEditCaption(const AnsiString& Value);
    void SetEditOptions(TBarEditItemOptions Value);
    void SetEditWidth(int Value);
    void SetOnAcceptText(const TBarAcceptTextEvent& Value);
    void SetText(const AnsiString& Value);

private:
    TBarEditItem* Item() const noexcept { return static_cast<TBarEditItem*>(Client()); }
    const TBarEditAction* EditAction() const noexcept { return As<TBarEditAction>(Action()); }
};
