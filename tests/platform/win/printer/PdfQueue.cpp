// The PDF printer of tools/setup: its output folder, as the Z: drive shows the Linux side.
#include "tests/platform/win/printer/PdfQueue.h"

#include "platform/win/WinApi.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace pdfqueue {

namespace {

// tools/setup: QUILL_PDF_FOLDER; and the scheduler's process number.
constexpr const char* OutputFolder = "Z:\\var\\spool\\quill-pdf\\";
constexpr const char* SchedulerPidFile = "Z:\\run\\cups\\cupsd.pid";
// Longer than any spooler needs for a small job; only a lost job waits this long.
constexpr DWORD JobLimitMs = 60000;

// The files of the document with the title: cups-pdf names them after the title, followed by a suffix of its own.
std::vector<std::string> FilesOf(const std::string& Title) {
    std::vector<std::string> Files;
    WIN32_FIND_DATAA Found{};
    HANDLE Search = ::FindFirstFileA((OutputFolder + Title + "*").c_str(), &Found);
    if (Search == INVALID_HANDLE_VALUE)
        return Files;
    do
        Files.push_back(OutputFolder + std::string(Found.cFileName));
    while (::FindNextFileA(Search, &Found));
    ::FindClose(Search);
    return Files;
}

std::string FileWithExtension(const std::vector<std::string>& Files, const std::string& Extension) {
    for (const std::string& File : Files)
        if (File.size() > Extension.size() &&
            File.compare(File.size() - Extension.size(), Extension.size(), Extension) == 0)
            return File;
    return {};
}

std::string ReadAll(const std::string& File) {
    std::ifstream Stream(File, std::ios::binary);
    if (!Stream)
        throw std::runtime_error("cannot read " + File);
    std::ostringstream Text;
    Text << Stream.rdbuf();
    return Text.str();
}

// The value of a "Name:   value" line of pdfinfo's report.
std::string InfoField(const std::string& Info, const std::string& Name) {
    std::istringstream Lines(Info);
    for (std::string Line; std::getline(Lines, Line);)
        if (Line.rfind(Name + ":", 0) == 0) {
            const std::size_t Start = Line.find_first_not_of(' ', Name.size() + 1);
            return Start == std::string::npos ? std::string() : Line.substr(Start);
        }
    return {};
}

} // namespace

std::string Unavailable() {
    // The scheduler runs when the process its pid file names is alive.
    std::ifstream PidFile(SchedulerPidFile);
    int Pid = 0;
    if (!(PidFile >> Pid) ||
        ::GetFileAttributesA(("Z:\\proc\\" + std::to_string(Pid)).c_str()) == INVALID_FILE_ATTRIBUTES)
        return "the CUPS scheduler is not running (tools/setup starts it where the container allows)";
    return {};
}

std::string UniqueTitle(const std::string& Name) {
    static int Serial = 0;
    // The closing "-job" keeps one title from being the start of another.
    return "Quill-" + Name + "-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++Serial) + "-job";
}

TPrintedDocument WaitForDocument(const std::string& Title) {
    const DWORD Start = ::GetTickCount();
    std::vector<std::string> Files = FilesOf(Title);
    while (FileWithExtension(Files, ".info").empty()) {
        if (::GetTickCount() - Start > JobLimitMs)
            throw std::runtime_error("the job \"" + Title + "\" did not come out of the PDF printer");
        ::Sleep(100);
        Files = FilesOf(Title);
    }
    TPrintedDocument Document;
    const std::string Info = ReadAll(FileWithExtension(Files, ".info"));
    Document.Pages = std::stoi(InfoField(Info, "Pages"));
    Document.Title = InfoField(Info, "Title");
    Document.Text = ReadAll(FileWithExtension(Files, ".txt"));
    for (const std::string& File : Files)
        ::DeleteFileA(File.c_str());
    return Document;
}

bool DocumentExists(const std::string& Title) {
    return !FilesOf(Title).empty();
}

std::vector<std::string> PagesOf(const std::string& Text) {
    std::vector<std::string> Pages;
    std::size_t Start = 0;
    for (std::size_t Break; (Break = Text.find('\f', Start)) != std::string::npos; Start = Break + 1)
        Pages.push_back(Text.substr(Start, Break - Start));
    if (Start < Text.size() && Text.find_first_not_of("\r\n ", Start) != std::string::npos)
        Pages.push_back(Text.substr(Start));
    return Pages;
}

} // namespace pdfqueue
