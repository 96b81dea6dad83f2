// The HTA wizard's text: every attribute in its order, each Yes / No group changing only its own attribute, and
// typed values kept inside their quotes.
#include "app/HtaText.h"

#include <gtest/gtest.h>

namespace {

// Puts the fixed opening before the two parts that vary. Head begins with the quoted ID and may go
// on with the application name; Body begins with the carriage return before BORDER and ends with
// the bracket that closes the tag, where the whole text ends.
AnsiString HtaTextWith(const char* Head, const char* Body) {
    return AnsiString("<!-- Save this file of filter *.hta -->\r\r<HTML>\r<HEAD>\r<TITLE>HTML Application</TITLE>\r"
                      "<HTA:APPLICATION ID=") +
           Head + Body;
}

TEST(HtaText, EveryAttributeIsWrittenInItsOrder) {
    // The attributes after the ID for an input nobody changed: the six Yes / No groups start at
    // yes, and the remaining attributes are written with empty quotes rather than left out.
    constexpr char AllYes[] = "\rBORDER=\"\"\rBORDERSTYLE=\"\"\rCAPTION=\"yes\"\rICON=\"\"\rSHOWINTASKBAR=\"yes\"\r"
                              "WINDOWSTATE=\"\"\rSCROLL=\"\"\rSCROLLFLAT=\"yes\"\rSYSMENU=\"yes\"\r"
                              "SINGLEINSTANCE=\"yes\"\rSELECTION=\"yes\"\r>";
    struct TCase {
        const char* Name;
        THtaWizardInput Input;
        AnsiString Text;
    };
    // Starts from the initial values and applies one change, so such a case differs from the first
    // one only in the fields its function sets. The functions capture nothing, which lets them
    // pass as plain function pointers.
    const auto With = [](void (*Change)(THtaWizardInput&)) {
        THtaWizardInput Input;
        Change(Input);
        return Input;
    };
    // The braced inputs are filled by position, so they depend on the order of the members, which
    // is not the order of the output: the icon is the seventh value but is written between CAPTION
    // and SHOWINTASKBAR. The second value, the application name, is the exception among the empty
    // ones: its attribute is left out altogether.
    const TCase Cases[] = {
        {"initial values", {}, HtaTextWith("\"\"", AllYes)},
        {"chosen values",
         {"app", "", "thin", "raised", "maximize", "no", "C:\\icons\\my app.ico"},
         HtaTextWith("\"app\"", "\rBORDER=\"thin\"\rBORDERSTYLE=\"raised\"\rCAPTION=\"yes\"\r"
                                "ICON=\"C:\\icons\\my app.ico\"\rSHOWINTASKBAR=\"yes\"\rWINDOWSTATE=\"maximize\"\r"
                                "SCROLL=\"no\"\rSCROLLFLAT=\"yes\"\rSYSMENU=\"yes\"\rSINGLEINSTANCE=\"yes\"\r"
                                "SELECTION=\"yes\"\r>")},
        {"every group No",
         {"", "", "", "", "", "", "", false, false, false, false, false, false},
         HtaTextWith("\"\"", "\rBORDER=\"\"\rBORDERSTYLE=\"\"\rCAPTION=\"no\"\rICON=\"\"\rSHOWINTASKBAR=\"no\"\r"
                             "WINDOWSTATE=\"\"\rSCROLL=\"\"\rSCROLLFLAT=\"no\"\rSYSMENU=\"no\"\rSINGLEINSTANCE=\"no\"\r"
                             "SELECTION=\"no\"\r>")},
        {"caption No alone", With([](THtaWizardInput& I) { I.Caption = false; }),
         HtaTextWith("\"\"", "\rBORDER=\"\"\rBORDERSTYLE=\"\"\rCAPTION=\"no\"\rICON=\"\"\rSHOWINTASKBAR=\"yes\"\r"
                             "WINDOWSTATE=\"\"\rSCROLL=\"\"\rSCROLLFLAT=\"yes\"\rSYSMENU=\"yes\"\r"
                             "SINGLEINSTANCE=\"yes\"\rSELECTION=\"yes\"\r>")},
        {"selection No alone", With([](THtaWizardInput& I) { I.Selection = false; }),
         HtaTextWith("\"\"", "\rBORDER=\"\"\rBORDERSTYLE=\"\"\rCAPTION=\"yes\"\rICON=\"\"\rSHOWINTASKBAR=\"yes\"\r"
                             "WINDOWSTATE=\"\"\rSCROLL=\"\"\rSCROLLFLAT=\"yes\"\rSYSMENU=\"yes\"\r"
                             "SINGLEINSTANCE=\"yes\"\rSELECTION=\"no\"\r>")},
        {"an application name", With([](THtaWizardInput& I) { I.ApplicationName = "My App"; }),
         HtaTextWith("\"\" APPLICATIONNAME=\"My App\"", AllYes)},
        {"typed quotes and brackets", With([](THtaWizardInput& I) {
             // Written as typed, the quote would end the ID and the bracket after it would close
             // the tag, leaving the rest as markup. Each such character becomes an entity instead.
             I.Id = "a\"><script>";
             // The ampersand is replaced once only: it becomes &amp;, and the ampersands of the
             // entities made for quotes and brackets are not replaced again.
             I.ApplicationName = "Tom & Jerry";
             I.IconFile = "x\".ico";
         }),
         HtaTextWith("\"a&quot;&gt;&lt;script&gt;\" APPLICATIONNAME=\"Tom &amp; Jerry\"",
                     "\rBORDER=\"\"\rBORDERSTYLE=\"\"\rCAPTION=\"yes\"\rICON=\"x&quot;.ico\"\rSHOWINTASKBAR=\"yes\"\r"
                     "WINDOWSTATE=\"\"\rSCROLL=\"\"\rSCROLLFLAT=\"yes\"\rSYSMENU=\"yes\"\rSINGLEINSTANCE=\"yes\"\r"
                     "SELECTION=\"yes\"\r>")},
    };
    // The texts are compared whole, so an attribute that changes along with another group's
    // setting fails the case too; the name tells which one.
    for (const TCase& Case : Cases)
        EXPECT_EQ(BuildHtaText(Case.Input), Case.Text) << Case.Name;
}

} // namespace
