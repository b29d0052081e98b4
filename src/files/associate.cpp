// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/associate.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace kelvane {

namespace fs = std::filesystem;

namespace {

// Each character found in the table is written as its replacement.
std::string replaced(const std::string &text,
                     std::initializer_list<std::pair<char, const char *>> table)
{
    std::string result;
    for (char c : text) {
        const auto *found = std::find_if(table.begin(), table.end(),
                                         [c](const auto &entry) { return entry.first == c; });
        if (found == table.end())
            result += c;
        else
            result += found->second;
    }
    return result;
}

std::string xmlEscaped(const std::string &text)
{
    return replaced(
        text, {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}});
}

// The string escapes of a desktop-entry value; a leading blank would be
// trimmed by the reader, so it is written as "\s".
std::string desktopEscaped(const std::string &text)
{
    std::string result =
        replaced(text, {{'\\', "\\\\"}, {'\n', "\\n"}, {'\t', "\\t"}, {'\r', "\\r"}});
    if (!result.empty() && result.front() == ' ')
        result.replace(0, 1, "\\s");
    return result;
}

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// The class name as a file name inside its folder: no separators, nothing
// a shell or the desktop would read specially.
std::string fileStem(const std::string &className)
{
    std::string result;
    for (char c : className)
        result += isAsciiAlnum(c) || c == '.' || c == '-' || c == '_' ? c : '_';
    return result;
}

// Writes the whole file beside its place and renames it over, so a failed
// write never leaves half a package for the desktop to read. Failures are
// ignored, as a failed registry write would be.
void writeWhole(const fs::path &path, const std::string &text)
{
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            fs::remove(temporary, error);
            return;
        }
    }
    fs::rename(temporary, path, error);
    if (error)
        fs::remove(temporary, error);
}

}  // namespace

AssociateError::AssociateError(int number, const std::string &description)
    : std::runtime_error(description), m_number(number), m_description(description)
{
}

CAssociate::CAssociate(std::string dataFolder, ToolRunner runTool)
    : m_dataFolder(std::move(dataFolder)), m_runTool(std::move(runTool))
{
}

int AssociateError::number() const
{
    return m_number;
}

const std::string &AssociateError::source() const
{
    return m_source;
}

const std::string &AssociateError::description() const
{
    return m_description;
}

const std::string &CAssociate::Title() const
{
    return m_title;
}

const std::string &CAssociate::Class() const
{
    return m_class;
}

const std::string &CAssociate::Extension() const
{
    return m_extension;
}

const std::string &CAssociate::AppCommand() const
{
    return m_appCommand;
}

const std::string &CAssociate::DefaultIcon() const
{
    return m_defaultIcon;
}

void CAssociate::setTitle(const std::string &value)
{
    m_title = value;
}

void CAssociate::setClass(const std::string &value)
{
    m_class = value;
}

void CAssociate::setExtension(const std::string &value)
{
    m_extension = value;
}

void CAssociate::setAppCommand(const std::string &value)
{
    m_appCommand = value;
}

void CAssociate::setDefaultIcon(const std::string &value)
{
    m_defaultIcon = value;
}

std::string CAssociate::mimeType() const
{
    std::string subtype;
    for (char c : m_class) {
        if (c >= 'A' && c <= 'Z')
            subtype += static_cast<char>(c - 'A' + 'a');
        else
            subtype += isAsciiAlnum(c) || c == '_' || c == '+' ? c : '-';
    }
    return "application/x-" + subtype;
}

std::string CAssociate::mimePackagePath() const
{
    return (fs::path(m_dataFolder) / "mime" / "packages" / (fileStem(m_class) + ".xml")).string();
}

std::string CAssociate::desktopEntryPath() const
{
    return (fs::path(m_dataFolder) / "applications" / (fileStem(m_class) + ".desktop")).string();
}

void CAssociate::Associate()
{
    if (m_title.empty())
        throw AssociateError(922, "Associate Class - Application title not specified");
    if (m_class.empty())
        throw AssociateError(926, "Associate Class - Application Class name not specified");
    if (m_appCommand.empty())
        throw AssociateError(930, "Associate Class - Command line of the program not specified");

    writeWhole(mimePackagePath(), mimePackageText(mimeType(), m_title, m_extension, m_defaultIcon));
    writeWhole(desktopEntryPath(),
               desktopEntryText(m_title, m_appCommand, m_defaultIcon, mimeType()));

    if (!m_runTool)
        return;
    std::error_code error;
    const fs::path mimeFolder = fs::path(m_dataFolder) / "mime";
    const fs::path applicationsFolder = fs::path(m_dataFolder) / "applications";
    if (fs::is_directory(mimeFolder, error))
        m_runTool("update-mime-database", {mimeFolder.string()});
    if (fs::is_directory(applicationsFolder, error))
        m_runTool("update-desktop-database", {applicationsFolder.string()});
}

std::string mimePackageText(const std::string &mimeType, const std::string &title,
                            const std::string &extension, const std::string &icon)
{
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
        "  <mime-type type=\"" +
        xmlEscaped(mimeType) +
        "\">\n"
        "    <comment>" +
        xmlEscaped(title) + "</comment>\n";
    if (!icon.empty())
        text += "    <icon name=\"" + xmlEscaped(icon) + "\"/>\n";
    // An empty extension would give the glob "*", claiming every file.
    if (!extension.empty())
        text += "    <glob pattern=\"*" + xmlEscaped(extension) + "\"/>\n";
    text += "  </mime-type>\n"
            "</mime-info>\n";
    return text;
}

std::string desktopEntryText(const std::string &title, const std::string &command,
                             const std::string &icon, const std::string &mimeType)
{
    // NoDisplay: the entry opens model files; it is not a launcher of its own
    // in the applications menu.
    std::string text = "[Desktop Entry]\n"
                       "Type=Application\n"
                       "Name=" +
                       desktopEscaped(title) +
                       "\n"
                       "Exec=" +
                       desktopExecLine(command) + "\n";
    if (!icon.empty())
        text += "Icon=" + desktopEscaped(icon) + "\n";
    text += "MimeType=" + desktopEscaped(mimeType) +
            ";\n"
            "Terminal=false\n"
            "NoDisplay=true\n";
    return text;
}

namespace {

// The quoting of one Exec argument: "\"", "`", "$" and "\" take a backslash
// inside the quotes, "%" is doubled. The string escapes come on top.
std::string quotedExecArgument(const std::string &argument)
{
    std::string quoted = "\"";
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
        if (c == '%')
            quoted += '%';
    }
    quoted += '"';
    return quoted;
}

}  // namespace

std::string desktopExecArgument(const std::string &program)
{
    return desktopEscaped(quotedExecArgument(program));
}

std::string desktopExecLine(const std::string &program)
{
    if (program.find('%') == std::string::npos)
        return desktopEscaped(quotedExecArgument(program) + " %f");
    // Launchers look the program up by its Exec text before they undo the
    // "%%", so a path holding "%" would never be found; the shell starts it
    // instead, given the path as an argument.
    return desktopEscaped("/bin/sh -c " + quotedExecArgument("exec \"$0\" \"$@\"") + " " +
                          quotedExecArgument(program) + " %f");
}

bool isInstalledProgram(const AssociationPlace &place)
{
    std::error_code error;
    return !place.installedMimePackage.empty() &&
           fs::is_regular_file(place.installedMimePackage, error);
}

void registerFileType(const AssociationPlace &place)
{
    if (isInstalledProgram(place))
        return;
    // The model file and the project file, each a type of its own opened by
    // the program; the desktop's caches are rebuilt once, after both.
    CAssociate association(place.dataFolder, {});
    association.setTitle("Kelvane File");
    association.setClass("Kelvane.File");
    association.setExtension(".kvn");
    association.setAppCommand(place.programPath);
    association.setDefaultIcon(fileIconName);
    CAssociate project(place.dataFolder, place.runTool);
    project.setTitle("Kelvane Project");
    project.setClass("Kelvane.Project");
    project.setExtension(".kvnp");
    project.setAppCommand(place.programPath);
    project.setDefaultIcon(fileIconName);
    // The icon name resolves through the user's hicolor theme; written
    // before the association, so the desktop never names a missing icon.
    if (!place.fileIconSvg.empty() && !place.programPath.empty() && !place.dataFolder.empty()) {
        writeWhole(fs::path(place.dataFolder) / "icons" / "hicolor" / "scalable" / "mimetypes" /
                       (std::string(fileIconName) + ".svg"),
                   place.fileIconSvg);
    }
    // Only an unknown program path can leave a value empty; the start goes
    // on without an association, as after a failed write.
    try {
        association.Associate();
        project.Associate();
    } catch (const AssociateError &) {
    }
}

std::string welcomeText()
{
    return std::string("Welcome to Kelvane.\n"
                       "Consult the help file for information\n"
                       "on getting the most from the program\n"
                       "\n") +
           homePageAddress;
}

void showWelcome(Messenger &messenger)
{
    messenger.message(welcomeText(), MessageIcon::Information);
}

}  // namespace kelvane
