// The HTA wizard's text, its attributes in the one order the wizard defines.
#include "app/HtaText.h"

#include "app/WizardTexts.h"

namespace {

// Builds the opening of an HTA page by appending to one string in a fixed order. Texts and
// pick-list values pass through QuotedAttribute, while flags pass through YesNo, which turns
// CAPTION and true into CAPTION="yes".
AnsiString YesNo(const char* Attribute, bool Yes) {
    return AnsiString(Attribute) + (Yes ? "=\"yes\"" : "=\"no\"");
}

} // namespace

AnsiString BuildHtaText(const THtaWizardInput& Input) {
    AnsiString Text = "<!-- Save this file of filter *.hta -->\r\r<HTML>\r<HEAD>\r<TITLE>HTML Application</TITLE>\r"
                      "<HTA:APPLICATION ID=" +
                      QuotedAttribute(Input.Id);
    // The name shares the ID's line, so leaving it out leaves no empty line behind.
    if (!Input.ApplicationName.empty())
        Text += " APPLICATIONNAME=" + QuotedAttribute(Input.ApplicationName);
    Text += "\rBORDER=" + QuotedAttribute(Input.Border);
    Text += "\rBORDERSTYLE=" + QuotedAttribute(Input.BorderStyle);
    Text += "\r" + YesNo("CAPTION", Input.Caption) + "\r";
    Text += "ICON=" + QuotedAttribute(Input.IconFile) + "\r";
    Text += YesNo("SHOWINTASKBAR", Input.ShowInTaskBar) + "\r";
    Text += "WINDOWSTATE=" + QuotedAttribute(Input.WindowState) + "\r";
    Text += "SCROLL=" + QuotedAttribute(Input.Scroll) + "\r";
    Text += YesNo("SCROLLFLAT", Input.ScrollFlat) + "\r";
    Text += YesNo("SYSMENU", Input.SysMenu) + "\r";
    Text += YesNo("SINGLEINSTANCE", Input.SingleInstance) + "\r";
    // The last > closes the HTA:APPLICATION tag, so a new attribute must go in before it.
    return Text + YesNo("SELECTION", Input.Selection) + "\r>";
}
