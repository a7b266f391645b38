#include "app/ui/AppGlue.h"

#include "project/FileNew.h"
#include "project/ProjectFile.h"
#include "project/ProjectState.h"
#include "services/GraphDefaults.h"
#include "services/Messages.h"
#include "services/ProgramInfo.h"
#include "services/Settings.h"
#include "services/UnitLabels.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QStandardPaths>

#include <clocale>
#include <filesystem>

namespace tesk::glue {
namespace {

std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// ---- minimal adapters until the shared modules provide these ----------------------------

// Data folders: Documents, else Desktop, else HOME, else the program folder; beneath it
// "MyHalvard/<program>/".
std::string findUserDataPath()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string base;
    for (auto location : {QStandardPaths::DocumentsLocation, QStandardPaths::DesktopLocation,
                          QStandardPaths::HomeLocation}) {
        const QString dir = QStandardPaths::writableLocation(location);
        if (!dir.isEmpty() && fs::is_directory(dir.toStdString(), ec)) {
            base = dir.toStdString();
            break;
        }
    }
    if (base.empty())
        return AppPath();
    const std::string data = withSlash(base) + "MyHalvard/" + std::string(ProgramShortName) + "/";
    fs::create_directories(data + "Temp", ec);
    fs::create_directories(withSlash(base) + "MyHalvard/Temp", ec);
    return fs::is_directory(data, ec) ? data : AppPath();
}

std::string g_savedNumericLocale;
bool g_separatorSwitched = false;

} // namespace

std::string ProgramVersion()
{
    // Major, minor and the revision with two digits.
    return "1.0.00";
}

std::string AppPath()
{
    return withSlash(QCoreApplication::applicationDirPath().toStdString());
}

QString FindInProgramFolder(const std::string& fileName)
{
    const QDir dir(QString::fromStdString(AppPath()));
    for (const QString& name : {QString::fromStdString(fileName), QString::fromStdString(fileName).toLower()}) {
        const QFileInfo info(dir.filePath(name));
        if (info.isFile())
            return info.filePath();
    }
    return {};
}

std::string HelpFile()
{
    return AppPath() + std::string(ProgramShortName) + ".CHM";
}

int AskDirect(const std::string& prompt, int buttons, const std::string& title, const std::string& helpFile,
              int helpContext)
{
    if (MessagePort* port = CurrentMessagePort())
        return port->showBox(prompt, buttons, title, helpFile, helpContext);
    return SafeMessageAnswer(buttons);
}

void ProjectFileNew(bool resetName, bool resetUnits)
{
    FileNew(Project(), NewProjectOptionsFromSettings(), resetName, resetUnits);
}

bool ProjectFileOpen()
{
    ProjectState& p = Project();
    return FileOpen(p, p.CurrentFileName, NewProjectOptionsFromSettings());
}

bool ProjectFileSave()
{
    return FileSave(Project());
}

std::vector<std::string> RecentCaptions()
{
    const Settings& st = settings();
    std::vector<std::string> captions;
    for (int i = 0; i < st.MaxLastFiles && i < MaxRecentFiles; ++i)
        captions.push_back(st.LastFile[i].empty() ? std::string() : (st.ShortRecentFiles == 1 ? st.LastFile[i] : st.LastFileLong[i]));
    return captions;
}

bool RecentAdd()
{
    Settings& st = settings();
    const ProjectState& p = Project();
    if (st.KeepFileNames == 0)
        return false;
    const std::string name = QFileInfo(QString::fromStdString(p.CurrentFileName)).fileName().toStdString();
    const std::string caption = st.ShortRecentFiles == 1 ? name : p.CurrentFileName;
    const std::vector<std::string> captions = RecentCaptions();
    for (size_t i = 0; i < captions.size(); ++i) {
        if (captions[i] == caption) {
            std::swap(st.LastFile[i], st.LastFile[0]);
            std::swap(st.LastFileLong[i], st.LastFileLong[0]);
            std::swap(st.LastFileMode[i], st.LastFileMode[0]);
            st.LastFileLong[0] = p.CurrentFileName;
            return true;
        }
    }
    if (st.MaxLastFiles < MaxRecentFiles)
        ++st.MaxLastFiles;
    for (int j = st.MaxLastFiles - 1; j >= 1; --j) {
        st.LastFile[j] = st.LastFile[j - 1];
        st.LastFileLong[j] = st.LastFileLong[j - 1];
        st.LastFileMode[j] = st.LastFileMode[j - 1];
    }
    st.LastFile[0] = name;
    st.LastFileLong[0] = p.CurrentFileName;
    st.LastFileMode[0] = p.CurrentFileMode;
    SaveDefaultSettings(FileMenuSection);
    return true;
}

std::string RecentGet(int index)
{
    const Settings& st = settings();
    if (index < 1 || index > MaxRecentFiles)
        return {};
    Project().CurrentFileName = st.LastFileLong[index - 1];
    return st.LastFileLong[index - 1];
}

void InitStartupValues()
{
    Titles().reset();
    Units().reset();
    const QString fixed = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    ResetSettings(findUserDataPath(), fixed.toStdString());
    settings().DisplayHistoryWin = 0;
    ApplyHistorySettings();
    InitGraphDefaults();
    SetGraphStartDefaults();
    ProjectState& p = Project();
    p.OutBufLastPage = 6;
    p.AcceptedTags(0) = kProjectFileTag;
    p.CurTagIndex = 0;
    settings().iOptDir = 1;
    settings().FileExtension = std::string(DefaultExtension);
}

void ForceDecimal()
{
    // Numbers in files never depend on the locale; the process's numeric locale is made
    // "C" for anything else that formats numbers, and restored at the end.
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    g_savedNumericLocale = current ? current : "C";
    g_separatorSwitched = true;
    std::setlocale(LC_NUMERIC, "C");
}

void RestoreDecimal()
{
    if (g_separatorSwitched)
        std::setlocale(LC_NUMERIC, g_savedNumericLocale.c_str());
    g_separatorSwitched = false;
}

void LoadSettingsFile()
{
    LoadSettingsAtStartup();
    ApplyHistorySettings();
}

void CopyExampleProjects()
{
    // Example projects are copied once the shared folder helpers provide it.
}

} // namespace tesk::glue
