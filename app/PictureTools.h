// The picture tools on the current document: a picture chosen from thumbnails as an image tag with its measured
// size, a photo album as a table in the document or in a new one, and web-safe colours from the palette for the
// Insert menu and the tag toolbar's colour items.
#pragma once

#include "app/PictureToolTexts.h"

class TForm;
class TMTabSheet;
class TObject;

class TPictureTools {
public:
    // What the tools ask of the window.
    class THost {
    public:
        // The active tab made the current document; null without one.
        virtual TMTabSheet* ActiveDocument() = 0;
        // Text in a new tab, unsaved until the user saves it, made the current document.
        virtual void OpenUnsavedDocument(const AnsiString& Text) = 0;
        // Around the current document's selection, with the tag-case setting applied.
        virtual void InsertTag(const AnsiString& Opening, const AnsiString& Closing) = 0;

    protected:
        ~THost() = default;
    };

    TPictureTools(TForm& Window, THost& Host);
    TPictureTools(const TPictureTools&) = delete;
    TPictureTools& operator=(const TPictureTools&) = delete;

    // The palette dialog, owned by the window (the image viewer and the photo album are made on their first use),
    // and the commands of the tag toolbar's colour items, once the toolbar holds them.
    void Create();

    // Tools > Image Viewer: shown also without a document, when nothing is inserted. A picture that cannot be read
    // or measured is reported and gets no tag.
    void ViewImages();
    // Wizards > Photo Album: the album's table in a new document, or in front of the selection; each picture's
    // address relative to the page's folder where it can be.
    void CreatePhotoAlbum();
    // Insert > Web Safe Color: the chosen colour's text.
    void InsertWebColor();
    // The tag toolbar's colour items ("Font Color", "Foreground color", "Background color"): the chosen colour's
    // text in the tag of the item the sender is.
    void WebColorItemClick(TObject* Sender);

private:
    // Runs the palette on the current document; the chosen colour's text, or nothing.
    std::optional<AnsiString> ChooseWebColor();

    TForm& fWindow;
    THost& fHost;
};
