// SPDX-License-Identifier: MIT
// A private world for one window test: the test's temporary folder and environment
// (TestFolder: run/ is XDG_RUNTIME_DIR, state/ XDG_STATE_HOME, cfg/ XDG_CONFIG_HOME, no
// COMMANDER_PATH) holding the program folder (with its settings file), the working copy where
// the program puts it for this environment (state/filter_cfg/), the current folder and the
// documents. Start() creates the windows of a run on these paths.
#pragma once

#include "app/app_windows.h"
#include "app/group_list.h"
#include "app/startup_paths.h"
#include "app/tfrm.h"
#include "common/test_folder.h"
#include "file_io/file_io.h"
#include "support/ini_profile.h"

#include <QDir>
#include <QTest>
#include <cstdlib>
#include <string>

// Clicks the list entry `name` where a user clicks it: at the centre of its row.
inline void Click(TFrm* frm, const QString& name, Qt::MouseButton button = Qt::LeftButton) {
    const QModelIndex item = frm->LV->Find(name);
    QVERIFY2(item.isValid(), qPrintable(name));
    QTest::mouseClick(frm->LV->viewport(), button, {}, frm->LV->visualRect(item).center());
}

// A key's value in a file, as the profile functions read it ("" when absent).
inline std::string Key(const std::string& path, const char* section, const char* key) {
    return ReadIniString(section, key, "", path).value;
}

class AppTestEnv {
    // First of the members, so it ends last: the windows close before their folder goes.
    TestFolder folder_;

public:
    AppTestEnv() : root_(folder_.Path()) {
        for (const char* sub : {"prog", "state/filter_cfg", "cwd", "docs"})
            folder_.MakeFolder(sub);
        paths.programFolder = root_ + "prog/";
        paths.settingsFile = paths.programFolder + "filt_cfg.ini";
        paths.workingCopy = root_ + "state/filter_cfg/listfilter.ini";
        paths.currentFolder = root_ + "cwd";
    }

    const std::string& Root() const { return root_; }
    TestFolder& Folder() { return folder_; }
    std::string Doc(const std::string& name = "listfilter.ini") const { return root_ + "docs/" + name; }

    std::string Write(const std::string& path, const std::string& bytes) const {
        WriteFileAtomic(path, bytes, {});
        return path;
    }
    static std::string Read(const std::string& path) { return ReadWholeFile(path).bytes; }
    static bool Exists(const std::string& path) { return ReadWholeFile(path).status == FileRead::Status::Ok; }

    // Creates the windows with `document` (if any) as the only argument, and shows the main window.
    TFrm* Start(const std::string& document = std::string()) {
        paths.documentArgument = document.empty() ? std::nullopt : std::optional<std::string>(document);
        windows = CreateAppWindows(paths);
        windows.Frm->show();
        if (!QTest::qWaitForWindowExposed(windows.Frm.get())) return nullptr;
        return windows.Frm.get();
    }

    StartupPaths paths;
    AppWindows windows;

private:
    std::string root_;
};

// A small configuration that holds every key the common settings store writes, with its group
// sections in the form the group store writes them (a blank line ends each), so a close right
// after loading it finds nothing changed.
inline const char* const kSmallConfig = "[General]\r\n"
                                        "Logging=1\r\n"
                                        "OutputDebugString=0\r\n"
                                        "LoadPageOnUpDownClick=0\r\n"
                                        "ReverseUpDown=0\r\n"
                                        "ShowInProgressOnFirstOpen=0\r\n"
                                        "CopyFileToTempBeforeConvert=0\r\n"
                                        "ConsoleOnAlways=disabled\r\n"
                                        "DisablePDFActiveX=0\r\n"
                                        "DefaultTimeout=60\r\n"
                                        "TextViewerFont=Courier New,0,0,-13,10,2,0\r\n"
                                        "[Thumbnails]\r\n"
                                        "TextViewerFontThumbnail=Courier New,0,0,-11,8,2,0\r\n"
                                        "[COMMONCONV]\r\n"
                                        "Format_TXT=strings.exe\t%fn%\tStrings\r\n"
                                        "[DOC|RTF]\r\n"
                                        "HeaderSize=2048\r\n"
                                        "PageCount=abc\r\n"
                                        "Format_TXT=antiword.exe\t-t %fn%\tText\r\n"
                                        "\r\n"
                                        "[PDF]\r\n"
                                        "Resolution=150\r\n"
                                        "Format_TXT=pdftotext.exe\t%fn% -\tText\r\n"
                                        "\r\n";
