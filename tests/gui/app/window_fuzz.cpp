// SPDX-License-Identifier: MIT
// The window fuzzer: drives the real main window with seeded random sequences of user actions
// (mouse clicks on list entries, tool buttons, grid cells and check boxes, keys typed into
// fields and cell editors, Tab, Enter, Escape, shortcuts, the list's context menu, the group
// filter above the list) and keeps
// beside it what the working copy and the document must become, computed with the
// configuration core's own functions at exactly the moments the window must store. After every
// action the working copy on disk, the group list and the group pages must equal that model;
// after every save, and after a close, the document must. A failing sequence is shrunk to the
// shortest action list that still fails, replayed each time in a fresh window and folder, and
// printed with its seed.
//
//   gui_app_window_fuzz                       the fixed seeds 1 to 20, which ctest runs
//   gui_app_window_fuzz --seconds S           new seeds until S seconds have passed
//   gui_app_window_fuzz --seeds FIRST:COUNT   the given seeds (--trace prints every step)
#include "app/group_list.h"
#include "app/tfrm.h"
#include "app_test_env.h"
#include "config/common_settings.h"
#include "config/groups.h"
#include "document_generator.h"
#include "editing/format_grid.h"
#include "gui/support/controls.h"
#include "gui/support/scripted_dialogs.h"
#include "qt_adapters/text_codec.h"
#include "support/text.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCollator>
#include <QContextMenuEvent>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------- actions

enum class Kind {
    OpenEntry,       // left click on list entry a
    TypeSpin,        // HS, Res, DWE or DHE (a): select all, type digits
    TypePageCount,   // PCount: click, End, type
    TypeExt,         // Ext: click, End, type
    TypePattern,     // Pattern: click, Ctrl+End, type (a '\n' is Enter)
    ToggleAdvanced,  // the Advanced tab, check box a (DTE, DFTE, DVE), back to General
    EditCell,        // click cell (row a, column b), End, type, leave
    ToggleCheck,     // click the check box of row a, column b (Def or DefThumb)
    InsertLine,      // Insert in the grid, type into the new row's editor, leave
    DeleteLine,      // select row a, Ctrl+Del, answer
    MoveLine,        // click row a, Ctrl+Up (b = 0) or Ctrl+Down (b = 1)
    NewGroup,        // tool button NB
    SetIt,           // button SE
    DeleteGroup,     // tool button DE, answer
    DeleteGroupMenu, // right click on entry a, "Delete this Group", answer
    ShowCommon,      // tool button EGS
    ShowThumbnails,  // tool button ETS
    Save,            // Ctrl+S (b = 0) or the tool button SaveCfg (b = 1)
    Reopen,          // tool button OB, the document chosen again
    Exit,            // Escape (b = 0) or the tool button ExitB (b = 1), answer
    Undo,            // Ctrl+Z to the focus outside a text field (b = 0), else Edit > Undo
    Redo,            // Ctrl+Shift+Z the same way (b = 0), else Edit > Redo
    FilterType,      // Ctrl+F, type text, or c letters of entry a's name from letter b
    FilterEscape,    // Ctrl+F unless in the filter, Escape (an empty filter closes), answer
    FilterEnter,     // Ctrl+F unless in the filter, Enter (opens the first match)
    FilterDown,      // Ctrl+F unless in the filter, Down (into the list; released there)
};

// How a field or a cell editor is left after typing.
enum class Leave { Stay, Enter, Tab, ClickElsewhere };

struct Action {
    Action(Kind k = Kind::Save) : kind(k) {}
    Kind kind;
    int a = 0, b = 0, c = 0;
    QString text;
    Leave leave = Leave::Stay;
    Dialogs::Answer answer = Dialogs::Answer::Yes;
};

const char* const kSpinNames[] = {"HS", "Res", "DWE", "DHE"};
const char* const kAdvancedNames[] = {"DTE", "DFTE", "DVE"};
const char* const kColumnNames[] = {"Default",    "Format", "Application",
                                    "Parameters", "Desc.",  "Default [thumb]"};

QString Quoted(const QString& text) {
    QString out = "\"";
    for (const QChar c : text)
        out += c == '\n' ? QStringLiteral("<Enter>") : QString(c);
    return out + "\"";
}

QString LeaveText(Leave leave) {
    switch (leave) {
    case Leave::Stay:
        return "and stay";
    case Leave::Enter:
        return "then Enter";
    case Leave::Tab:
        return "then Tab";
    case Leave::ClickElsewhere:
        return "then click elsewhere";
    }
    return {};
}

QString AnswerText(Dialogs::Answer answer) {
    switch (answer) {
    case Dialogs::Answer::Yes:
        return "Yes";
    case Dialogs::Answer::No:
        return "No";
    case Dialogs::Answer::Cancel:
        return "Cancel";
    default:
        return "OK";
    }
}

QString Describe(const Action& x) {
    switch (x.kind) {
    case Kind::OpenEntry:
        return QString("click list entry %1").arg(x.a);
    case Kind::TypeSpin:
        return QString("type %1 over %2 %3").arg(Quoted(x.text), kSpinNames[x.a], LeaveText(x.leave));
    case Kind::TypePageCount:
        return QString("type %1 at the end of PCount %2").arg(Quoted(x.text), LeaveText(x.leave));
    case Kind::TypeExt:
        return QString("type %1 at the end of Ext %2").arg(Quoted(x.text), LeaveText(x.leave));
    case Kind::TypePattern:
        return QString("type %1 at the end of Pattern").arg(Quoted(x.text));
    case Kind::ToggleAdvanced:
        return QString("tick or untick %1 on the Advanced page").arg(kAdvancedNames[x.a]);
    case Kind::EditCell:
        return QString("click grid row %1 %2, type %3 %4")
            .arg(x.a)
            .arg(kColumnNames[x.b], Quoted(x.text), LeaveText(x.leave));
    case Kind::ToggleCheck:
        return QString("click the %1 check box of grid row %2").arg(kColumnNames[x.b]).arg(x.a);
    case Kind::InsertLine:
        return QString("Insert a format line, type %1 %2").arg(Quoted(x.text), LeaveText(x.leave));
    case Kind::DeleteLine:
        return QString("select grid row %1, Ctrl+Del, answer %2").arg(x.a).arg(AnswerText(x.answer));
    case Kind::MoveLine:
        return QString("click grid row %1, Ctrl+%2").arg(x.a).arg(x.b == 0 ? "Up" : "Down");
    case Kind::NewGroup:
        return "click New group";
    case Kind::SetIt:
        return "click Set it!";
    case Kind::DeleteGroup:
        return QString("click Delete Group, answer %1").arg(AnswerText(x.answer));
    case Kind::DeleteGroupMenu:
        return QString("right click list entry %1, Delete this Group, answer %2")
            .arg(x.a)
            .arg(AnswerText(x.answer));
    case Kind::ShowCommon:
        return "click Common Settings";
    case Kind::ShowThumbnails:
        return "click Thumbnail Settings";
    case Kind::Save:
        return x.b == 0 ? "Ctrl+S" : "click Save";
    case Kind::Reopen:
        return QString("click Open, answer %1 if asked, choose the document").arg(AnswerText(x.answer));
    case Kind::Exit:
        return QString("%1, answer %2 if asked")
            .arg(x.b == 0 ? "Escape" : "click Exit")
            .arg(AnswerText(x.answer));
    case Kind::Undo:
        return x.b == 0 ? "Ctrl+Z (Edit > Undo in a text field)" : "Edit > Undo";
    case Kind::Redo:
        return x.b == 0 ? "Ctrl+Shift+Z (Edit > Redo in a text field)" : "Edit > Redo";
    case Kind::FilterType:
        return x.text.isEmpty() ? QString("Ctrl+F, type %1 letters of list entry %2 from letter %3")
                                      .arg(x.c)
                                      .arg(x.a)
                                      .arg(x.b)
                                : QString("Ctrl+F, type %1").arg(Quoted(x.text));
    case Kind::FilterEscape:
        return QString("Escape in the group filter, answer %1 if asked").arg(AnswerText(x.answer));
    case Kind::FilterEnter:
        return "Enter in the group filter";
    case Kind::FilterDown:
        return "Down in the group filter";
    }
    return {};
}

// The sequence of one seed. Actions name entries and rows by number; the number is taken modulo
// the entries or rows there are when it runs, so any part of a sequence can be replayed alone.
class ActionGenerator {
public:
    explicit ActionGenerator(unsigned seed) : rng_(seed * 2654435761u + 17) {}

    std::vector<Action> Sequence(int length) {
        std::vector<Action> actions;
        while (static_cast<int>(actions.size()) < length) {
            Action x = One();
            actions.push_back(x);
            // A new group is usually named at once and often confirmed soon after.
            if (x.kind == Kind::NewGroup && Below(5) != 0) {
                Action name(Kind::TypeExt);
                name.text = Text("abcdefxyzABC019|", 1 + Below(5));
                actions.push_back(name);
                if (Below(2)) actions.push_back(Action(Kind::SetIt));
            }
        }
        actions.resize(static_cast<size_t>(length));
        return actions;
    }

private:
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    QString Text(const char* alphabet, int length) {
        const QString letters = QString::fromLatin1(alphabet);
        QString text;
        for (int i = 0; i < length; ++i)
            text += letters[Below(static_cast<int>(letters.size()))];
        return text;
    }
    // Printable ASCII with the bytes that mean something in the file, and a Latin-1 letter.
    QString FieldText() {
        QString text = Text("abxyzABZ0129 ;=%[]|._-\xE9", 1 + Below(6));
        return text;
    }
    Leave AnyLeave() { return static_cast<Leave>(Below(4)); }
    Dialogs::Answer YesNo() { return Below(3) ? Dialogs::Answer::Yes : Dialogs::Answer::No; }

    Action One() {
        static const std::pair<Kind, int> kWeights[] = {
            {Kind::OpenEntry, 14},   {Kind::TypeSpin, 6},       {Kind::TypePageCount, 5},
            {Kind::TypeExt, 2},      {Kind::TypePattern, 4},    {Kind::ToggleAdvanced, 3},
            {Kind::EditCell, 12},    {Kind::ToggleCheck, 6},    {Kind::InsertLine, 6},
            {Kind::DeleteLine, 4},   {Kind::MoveLine, 5},       {Kind::NewGroup, 4},
            {Kind::SetIt, 2},        {Kind::DeleteGroup, 3},    {Kind::DeleteGroupMenu, 2},
            {Kind::ShowCommon, 3},   {Kind::ShowThumbnails, 2}, {Kind::Save, 7},
            {Kind::Reopen, 2},       {Kind::Exit, 3},           {Kind::FilterType, 4},
            {Kind::FilterEscape, 2}, {Kind::FilterEnter, 3},    {Kind::FilterDown, 2},
            {Kind::Undo, 4},         {Kind::Redo, 2},
        };
        int total = 0;
        for (const auto& w : kWeights)
            total += w.second;
        int pick = Below(total);
        Kind kind = Kind::Save;
        for (const auto& w : kWeights) {
            if (pick < w.second) {
                kind = w.first;
                break;
            }
            pick -= w.second;
        }
        Action x(kind);
        x.a = Below(64);
        switch (kind) {
        case Kind::TypeSpin:
            x.a = Below(4);
            x.text = Text("0123456789", 1 + Below(6));
            x.leave = AnyLeave();
            break;
        case Kind::TypePageCount:
            x.text = FieldText();
            x.leave = AnyLeave();
            break;
        case Kind::TypeExt:
            x.text = Text("abcxyzABC019|", 1 + Below(3));
            x.leave = AnyLeave();
            break;
        case Kind::TypePattern:
            x.text = FieldText();
            if (Below(3) == 0) x.text.insert(Below(static_cast<int>(x.text.size()) + 1), '\n');
            break;
        case Kind::ToggleAdvanced:
            x.a = Below(3);
            break;
        case Kind::EditCell:
            x.b = 1 + Below(4);
            x.text = FieldText();
            x.leave = AnyLeave();
            break;
        case Kind::ToggleCheck:
            x.b = Below(2) ? 0 : 5;
            break;
        case Kind::InsertLine:
            x.text = Below(4) ? Text("TXThtmlIMAGEactivex", 1 + Below(5)) : QString();
            x.leave = AnyLeave();
            break;
        case Kind::DeleteLine:
        case Kind::DeleteGroup:
        case Kind::DeleteGroupMenu:
            x.answer = YesNo();
            break;
        case Kind::MoveLine:
        case Kind::Save:
        case Kind::Undo:
        case Kind::Redo:
            x.b = Below(2);
            break;
        case Kind::FilterType:
            // Mostly a part of a name in the list; now and then letters that may match nothing.
            if (Below(5) == 0) x.text = Text("oxtd|1\xE9", 1 + Below(3));
            x.b = Below(8);
            x.c = 1 + Below(3);
            break;
        case Kind::FilterEscape:
            x.answer = YesNo();
            break;
        case Kind::Reopen:
        case Kind::Exit: {
            x.b = Below(2);
            const int answer = Below(3);
            x.answer = answer == 0   ? Dialogs::Answer::Yes
                       : answer == 1 ? Dialogs::Answer::No
                                     : Dialogs::Answer::Cancel;
            break;
        }
        default:
            break;
        }
        return x;
    }

    std::mt19937 rng_;
};

// ---------------------------------------------------------------- the model

// What the window must hold and what the working copy and the document must become. Each
// operation mirrors one command of the window at the level of its stores: the configuration
// core writes the model's own copy of the working copy exactly when the window must write the
// real one. Dialogs the window must show are answered here, before the window acts.
class Model {
public:
    enum class View { Common, Thumbnails, Group, NewGroup };

    Model(std::string path, ScriptedDialogs& dialogs) : path_(std::move(path)), dialogs_(dialogs) {}

    // A document load: a fresh window starts from its controls' initial values, Open from
    // whatever the pages show.
    void Load(const std::string& bytes, bool freshWindow) {
        WriteFileAtomic(path_, bytes, {});
        doc = bytes;
        codec = TextCodec::For(bytes);
        if (freshWindow) {
            page = GroupData();
            memo.clear();
            common = CommonSettings();
        }
        common = ReadGen(path_, common);
        view = View::Common;
        remembered.reset();
        selected.reset();
        pageGroup.clear();
        SetList();
        undo.clear();
        redo.clear();
        shown.reset();
    }

    std::string WorkingCopy() const { return AppTestEnv::Read(path_); }

    // The group pages as the window collects them: the memo's lines, a last empty one dropped.
    GroupData Page() const {
        GroupData g = page;
        g.Pattern.clear();
        if (!memo.empty()) {
            size_t start = 0;
            for (;;) {
                const size_t end = memo.find('\n', start);
                g.Pattern.push_back(memo.substr(start, end == std::string::npos ? end : end - start));
                if (end == std::string::npos) break;
                start = end + 1;
            }
            if (g.Pattern.size() > 1 && g.Pattern.back().empty()) g.Pattern.pop_back();
        }
        return g;
    }

    std::string Typed(const QString& text) const { return codec.FromUi(text); }

    // ---- the stores ----

    // The one store door: pages that hold a group (opened, or a new one) are written.
    void Store() {
        if (pageGroup.empty() && view != View::NewGroup) return;
        const GroupData g = Page();
        SaveResult result;
        Recorded({Subject::Group, pageGroup, g.Ext},
                 [&] { result = ::SaveOption(path_, g, true, pageGroup); });
        if (result.Written && UpperText(pageGroup) == g.Ext) pageGroup = g.Ext;
        if (result.Written && result.Message.empty()) {
            shown = g;
            shownSection = pageGroup;
        }
        if (!result.Message.empty()) dialogs_.answerMessage(Dialogs::Answer::Ok);
    }

    void StoreCommon() {
        Recorded({view == View::Thumbnails ? Subject::Thumbnails : Subject::Common, {}, {}},
                 [&] { WriteGen(path_, common); });
    }

    // ---- Undo and Redo: every store that changed the working copy is a step ----

    enum class Subject { Common, Thumbnails, Group };
    struct Step {
        std::string before, after;
        Subject subject;
        std::string groupBefore, groupAfter;
    };
    struct Touch {
        Subject subject;
        std::string groupBefore, groupAfter;
    };
    void Recorded(const Touch& touch, const std::function<void()>& store) {
        const std::string before = WorkingCopy();
        store();
        std::string after = WorkingCopy();
        if (after == before) return;
        redo.clear();
        undo.push_back({before, std::move(after), touch.subject, touch.groupBefore, touch.groupAfter});
    }

    // A step first stores the pages' edits (pages that show what was last loaded or stored hold
    // none), takes the step, reads everything again and opens what the step touched.
    void StepHistory(bool back) {
        if (view == View::NewGroup) {
            StoreNewGroup();
        } else if (view == View::Group && !pageGroup.empty() &&
                   !(shown && shownSection == pageGroup && *shown == Page())) {
            Store();
        }
        std::vector<Step>& from = back ? undo : redo;
        std::vector<Step>& to = back ? redo : undo;
        const std::string openGroup = view == View::Group ? pageGroup : std::string();
        Touch touch{view == View::Thumbnails ? Subject::Thumbnails
                    : openGroup.empty()      ? Subject::Common
                                             : Subject::Group,
                    openGroup, openGroup};
        pageGroup.clear();
        remembered.reset();
        if (!from.empty()) {
            Step step = std::move(from.back());
            from.pop_back();
            WriteFileAtomic(path_, back ? step.before : step.after, {});
            touch = {step.subject, step.groupBefore, step.groupAfter};
            to.push_back(std::move(step));
        }
        common = ReadCommon(path_, common);
        SetList();
        if (touch.subject == Subject::Group) {
            for (const std::string* name : {back ? &touch.groupBefore : &touch.groupAfter,
                                            back ? &touch.groupAfter : &touch.groupBefore}) {
                if (name->empty()) continue;
                const std::string entry = UpperText(*name);
                if (std::find(list.begin(), list.end(), entry) == list.end()) continue;
                view = View::Common;
                Open(entry);
                return;
            }
        }
        page.Ext.clear();
        page.FS.clear();
        selected.reset();
        view = touch.subject == Subject::Thumbnails ? View::Thumbnails : View::Common;
    }

    // Set it!: store, list again, select the first entry the name begins, stay on it.
    void StoreNewGroup() {
        Store();
        SetList();
        selected.reset();
        std::optional<std::string> stored;
        const std::string ext = LowerText(page.Ext);
        for (const std::string& name : list) {
            if (LowerText(name).starts_with(ext)) {
                selected = name;
                if (LowerText(name) == ext) stored = name;
                break;
            }
        }
        remembered = stored;
        pageGroup = stored.value_or(std::string());
        view = View::Group;
    }

    // ---- commands ----

    // A mouse press on a list entry.
    void Open(const std::string& entry) {
        selected = entry;
        ListClick();
    }

    // The list's click handler: after a mouse press, and after every key released in the list,
    // with the selection as it is then.
    void ListClick() {
        if (view == View::NewGroup) {
            // The release of the press keeps the stored group highlighted.
            StoreNewGroup();
            return;
        }
        if (!selected || remembered == selected) return;
        const std::string entry = *selected;
        if (remembered) Store();
        remembered = entry;
        page.Ext.clear();
        page.FS.clear();
        pageGroup = entry;
        FillResult result = ::FillData(path_, entry, Page());
        Show(result.Data);
        if (!result.Loaded) {
            const auto spelled = SpelledSectionName(path_, entry);
            if (spelled && *spelled != entry) {
                Show(::FillData(path_, *spelled, Page()).Data);
                pageGroup = *spelled;
            }
        }
        view = View::Group;
        shown = Page();
        shownSection = pageGroup;
    }

    // A settings view: the open group is stored first, as every way out of the group view does.
    void ShowSettings(bool commonView) {
        if (view == View::NewGroup) return;
        if (view == View::Group) Store();
        remembered.reset();
        view = commonView ? View::Common : View::Thumbnails;
    }

    // New group stores the open group first, so nothing typed into it is lost.
    void NewGroup() {
        if (view == View::Group) Store();
        remembered.reset();
        pageGroup.clear();
        view = View::NewGroup;
        page.Ext.clear();
        page.FS.clear();
    }

    // The group Delete Group acts on, or nothing when it does nothing.
    std::optional<std::string> DeleteTarget() const { return selected; }
    bool DeleteEnabled() const {
        const auto target = DeleteTarget();
        return target && *target != "COMMONCONV";
    }

    // The group's section is removed, its neighbour (above, else below) is opened without
    // storing the pages, or with no group left the common settings are shown.
    void DeleteGroup(Dialogs::Answer answer) {
        const auto target = DeleteTarget();
        if (!target) return;
        dialogs_.answerMessage(answer);
        if (answer != Dialogs::Answer::Yes) return;
        // The page keeps another group than the one deleted (a new group, or an open group the
        // highlight has left) with its edits; otherwise the neighbour is opened.
        const bool isOpen = view == View::Group && remembered == target;
        const bool keepPage = view == View::NewGroup || (view == View::Group && !isOpen);
        const std::string section =
            isOpen && !pageGroup.empty() ? pageGroup : SpelledSectionName(path_, *target).value_or(*target);
        Recorded({Subject::Group, section, {}}, [&] { DelSection(path_, section); });
        if (keepPage) {
            list.erase(std::find(list.begin(), list.end(), *target));
            selected = view == View::Group ? remembered : std::nullopt;
            return;
        }
        pageGroup.clear();
        // The neighbour is one the filter shows.
        const std::vector<std::string> visible = ShownList();
        const auto at = std::find(visible.begin(), visible.end(), *target);
        std::optional<std::string> neighbour;
        if (at != visible.end()) {
            if (at != visible.begin())
                neighbour = *(at - 1);
            else if (at + 1 != visible.end())
                neighbour = *(at + 1);
        }
        if (const auto listed = std::find(list.begin(), list.end(), *target); listed != list.end())
            list.erase(listed);
        remembered.reset();
        if (neighbour) {
            Open(*neighbour);
        } else {
            selected.reset();
            page.Ext.clear();
            page.FS.clear();
            ShowSettings(true);
        }
    }

    void Save() {
        if (view == View::NewGroup)
            StoreNewGroup();
        else if (view == View::Group)
            Store();
        StoreCommon();
        doc = WorkingCopy();
    }

    // The close query, and the question Open asks first; true when the window closes (or
    // Open goes on).
    bool Close(Dialogs::Answer answer) {
        Store();
        StoreCommon();
        if (WorkingCopy() != doc) {
            dialogs_.answerMessage(answer);
            if (answer == Dialogs::Answer::Cancel) return false;
            if (answer == Dialogs::Answer::Yes) Save();
        }
        return true;
    }

    // ---- the group filter ----

    // The filter keeps the entries with an extension (a part of the name between "|") that
    // contains its text in any case, and the open group's entry whatever it holds.
    bool Matches(const std::string& entry) const {
        if (filter.isEmpty()) return true;
        const QString name = codec.ToUi(entry);
        for (const QStringView extension : QStringView(name).split(u'|'))
            if (extension.contains(filter, Qt::CaseInsensitive)) return true;
        return false;
    }
    bool Shown(const std::string& entry) const { return remembered == entry || Matches(entry); }
    std::vector<std::string> ShownList() const {
        std::vector<std::string> entries;
        for (const std::string& entry : list)
            if (Shown(entry)) entries.push_back(entry);
        return entries;
    }
    // An entry the filter hides loses its highlight for good: it does not come back with the entry.
    void DropHiddenSelection() {
        if (selected && !Shown(*selected)) selected.reset();
    }
    // The filter's text changes, as on each key typed into it.
    void SetFilter(const QString& text) {
        filter = text;
        DropHiddenSelection();
    }
    // Enter in the filter: its first match (not the open group kept only for being open) is
    // opened as a click on it opens it, the open group stored first.
    void OpenFirstMatch() {
        for (const std::string& entry : list)
            if (Matches(entry)) {
                Open(entry);
                return;
            }
    }

    // ---- the grid ----

    void ToggleCheck(int row, int column) {
        FormatLineRow& r = page.FS[static_cast<size_t>(row)];
        std::string& cell = column == 0 ? r.Def : r.DefThumb;
        const bool checked = LowerText(cell) != "true";
        cell = checked ? "True" : "False";
        if (column == 0 && checked) {
            for (FormatLineRow& other : page.FS)
                other.Def = "False";
            r.Def = "True";
        }
    }

    std::string& Cell(int row, int column) {
        FormatLineRow& r = page.FS[static_cast<size_t>(row)];
        std::string* cells[] = {&r.Def, &r.Format, &r.App, &r.Params, &r.Desc, &r.DefThumb};
        return *cells[column];
    }

    std::string path_;
    std::string doc;
    TextCodec codec;
    CommonSettings common;
    GroupData page;
    std::string memo; // the pattern memo's text, lines joined by '\n'
    std::string pageGroup;
    View view = View::Common;
    std::optional<std::string> remembered, selected;
    std::vector<std::string> list;
    std::vector<Step> undo, redo;
    // The group pages as last loaded or stored, and the section they were of.
    std::optional<GroupData> shown;
    std::string shownSection;
    QString filter; // the group filter's text

private:
    void Show(const GroupData& data) {
        page = data;
        memo.clear();
        for (size_t i = 0; i < data.Pattern.size(); ++i)
            memo += (i ? "\n" : "") + data.Pattern[i];
    }
    // The list's order: the collation of the user's language (English where the locale names
    // none), and code points between texts it finds equal.
    void SetList() {
        // A list filled again shows every group.
        filter.clear();
        list.clear();
        for (const GroupEntry& entry : ReadExts(path_))
            list.emplace_back(entry.Name);
        QLocale locale;
        if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
        const QCollator collator(locale);
        std::stable_sort(list.begin(), list.end(), [&](const std::string& a, const std::string& b) {
            const QString x = codec.ToUi(a), y = codec.ToUi(b);
            const int order = collator.compare(x, y);
            return order != 0 ? order < 0 : x < y;
        });
    }

    ScriptedDialogs& dialogs_;
};

// ---------------------------------------------------------------- readable differences

std::string Escaped(std::string_view line) {
    std::string out;
    for (const unsigned char c : line) {
        if (c == '\t') {
            out += "\\t";
        } else if (c < 32 || c == 127) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The lines around the first difference: '-' as expected, '+' as found.
QString Diff(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> a = Lines(expected), b = Lines(actual);
    size_t first = 0;
    while (first < a.size() && first < b.size() && a[first] == b[first])
        ++first;
    size_t tailA = a.size(), tailB = b.size();
    while (tailA > first && tailB > first && a[tailA - 1] == b[tailB - 1]) {
        --tailA;
        --tailB;
    }
    std::string out = "  first difference at line " + std::to_string(first + 1) + "\n";
    const size_t from = first >= 2 ? first - 2 : 0;
    for (size_t i = from; i < first; ++i)
        out += "    " + Escaped(a[i]) + "\n";
    for (size_t i = first; i < tailA && i < first + 12; ++i)
        out += "  - " + Escaped(a[i]) + "\n";
    for (size_t i = first; i < tailB && i < first + 12; ++i)
        out += "  + " + Escaped(b[i]) + "\n";
    return QString::fromStdString(out);
}

QString Row(const FormatLineRow& r) {
    return QString::fromStdString(
        Escaped(r.Def + "|" + r.Format + "|" + r.App + "|" + r.Params + "|" + r.Desc + "|" + r.DefThumb));
}

// The fields of two group pages that differ, named.
QString PageDifference(const GroupData& want, const GroupData& got) {
    QStringList out;
    auto field = [&](const char* name, const std::string& a, const std::string& b) {
        if (a != b)
            out << QString("%1: expected %2, found %3")
                       .arg(name, QString::fromStdString(Escaped(a)), QString::fromStdString(Escaped(b)));
    };
    field("Ext", want.Ext, got.Ext);
    std::string wp, gp;
    for (const auto& l : want.Pattern)
        wp += l + "\n";
    for (const auto& l : got.Pattern)
        gp += l + "\n";
    field("Pattern", wp, gp);
    field("HS", IntText(want.HS), IntText(got.HS));
    field("Res", IntText(want.Res), IntText(got.Res));
    field("PCount", want.PCount, got.PCount);
    field("FT", IntText(want.FT), IntText(got.FT));
    field("DWE", IntText(want.DWE), IntText(got.DWE));
    field("DHE", IntText(want.DHE), IntText(got.DHE));
    field("PTT", IntText(want.PTT), IntText(got.PTT));
    field("DTE/DFTE/DVE", IntText(want.DTE * 4 + want.DFTE * 2 + want.DVE),
          IntText(got.DTE * 4 + got.DFTE * 2 + got.DVE));
    if (want.FS != got.FS) {
        out << QString("grid: expected %1 rows, found %2").arg(want.FS.size()).arg(got.FS.size());
        for (size_t i = 0; i < std::max(want.FS.size(), got.FS.size()); ++i) {
            out << QString("  row %1: expected %2").arg(i).arg(i < want.FS.size() ? Row(want.FS[i]) : "-");
            out << QString("  row %1: found    %2").arg(i).arg(i < got.FS.size() ? Row(got.FS[i]) : "-");
        }
    }
    return out.join("\n");
}

// ---------------------------------------------------------------- driving the window

void Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > ms) return false;
        QTest::qWait(5);
    }
    return true;
}

struct Failure {
    int step = -1; // index of the failing action; the closing save is the sequence's length
    QString what;
    // Failures of one kind begin alike; shrinking keeps to the kind it started with.
    QString Kind() const {
        return what.left(std::min<qsizetype>(what.indexOf(QRegularExpression("[:,]|$")), 24));
    }
};

struct Counts {
    long sequences = 0, actions = 0, performed = 0;
};

// One sequence played in a fresh window and a fresh temporary folder.
class Session {
public:
    Session(unsigned seed, bool trace)
        : seed_(seed), trace_(trace),
          dialogs_(ScriptedDialogs::Verdict{[this](const QString& what) { Fail("dialog: " + what); },
                                            [this] { return failure_.has_value(); }}),
          model_(env_.Root() + "model.ini", dialogs_) {}

    // Answers left unused belong to a failure that was reported already.
    ~Session() {
        if (env_.windows.Frm) env_.windows.Frm->DiscardAndClose();
        env_.windows.Reset();
    }

    std::optional<Failure> Play(const std::vector<Action>& actions, Counts* counts) {
        const std::string original = Generator(seed_, seed_ % 2 == 0).Document();
        doc_ = env_.Write(env_.Doc(), original);
        if (!StartWindow(original)) return failure_;
        for (size_t i = 0; i < actions.size(); ++i) {
            step_ = static_cast<int>(i);
            if (trace_) std::printf("  %3zu  %s\n", i + 1, qPrintable(Describe(actions[i])));
            skipped_ = false;
            Do(actions[i]);
            // The view and the open group an action leaves decide what the filter shows.
            model_.DropHiddenSelection();
            if (trace_ && skipped_) std::printf("       (did not apply)\n");
            if (counts) {
                ++counts->actions;
                counts->performed += !skipped_;
            }
            if (!failure_) Check();
            if (failure_) return failure_;
        }
        step_ = static_cast<int>(actions.size());
        if (trace_) std::printf("  end  Ctrl+S\n");
        Do(Action(Kind::Save));
        if (!failure_) Check();
        return failure_;
    }

private:
    TFrm* frm() const { return env_.windows.Frm.get(); }

    void Fail(const QString& what) {
        if (!failure_) failure_ = Failure{step_, what};
    }

    bool StartWindow(const std::string& bytes) {
        model_.Load(bytes, true);
        TFrm* window = env_.Start(doc_);
        if (!window) {
            Fail("the window did not show");
            return false;
        }
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window)) {
            Fail("the window did not become active");
            return false;
        }
        Settle();
        Check();
        return !failure_;
    }

    // ---- what the user sees and touches ----

    QPoint CentreOfEntry(const std::string& name) {
        QModelIndex item = frm()->LV->Find(model_.codec.ToUi(name));
        if (!item.isValid()) {
            Fail("no list entry " + model_.codec.ToUi(name));
            return {};
        }
        frm()->LV->scrollTo(item);
        return frm()->LV->visualRect(item).center();
    }

    // The offscreen platform leaves a closed pop-up menu the active window; a desktop gives the
    // activation back to the window the menu belonged to, and the focus to the control that had
    // it, as this does.
    void MenuClosed(QWidget* focusBefore) {
        Settle();
        if (QApplication::activeWindow() != frm()) {
            frm()->activateWindow();
            if (!QTest::qWaitForWindowActive(frm())) Fail("the window did not become active again");
        }
        if (!QApplication::focusWidget() && focusBefore) focusBefore->setFocus(Qt::PopupFocusReason);
        Settle();
    }

    bool FocusInList() const {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == frm()->LV || frm()->LV->isAncestorOf(focus));
    }

    bool Usable(QWidget* w) const { return w->isVisible() && w->isEnabled(); }

    void ClickWidget(QWidget* w, QPoint at = {}) {
        QTest::mouseClick(w, Qt::LeftButton, {}, at.isNull() ? w->rect().center() : at);
        Settle();
    }

    void KeyToFocus(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : frm(), key, mods);
        Settle();
    }

    // Types `text` key by key; '\n' is Enter. A letter outside ASCII comes as its key with its text.
    static void TypeInto(QWidget* w, const QString& text) {
        for (const QChar c : text) {
            if (c == '\n')
                QTest::keyClick(w, Qt::Key_Return);
            else if (c.unicode() < 128)
                QTest::keyClick(w, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, w, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                                    Qt::NoModifier);
        }
        Settle();
    }

    // A field's way out after typing: Enter, Tab, a click on a field of the same page, or none.
    void LeaveField(Leave leave, QWidget* typedInto) {
        switch (leave) {
        case Leave::Stay:
            return;
        case Leave::Enter:
            KeyToFocus(Qt::Key_Return);
            return;
        case Leave::Tab:
            KeyToFocus(Qt::Key_Tab);
            return;
        case Leave::ClickElsewhere:
            for (const char* name : {"PCount", "Ext"}) {
                auto* other = Control<QLineEdit>(frm(), name);
                if (other != typedInto && Usable(other)) {
                    ClickWidget(other);
                    return;
                }
            }
            KeyToFocus(Qt::Key_Return);
            return;
        }
    }

    FormatGrid* Grid() const { return Control<FormatGrid>(frm(), "FS"); }

    QPoint CellCentre(int row, int column) {
        const QModelIndex index = Grid()->model()->index(row, column);
        Grid()->scrollTo(index);
        return Grid()->visualRect(index).center();
    }

    QPoint CheckBoxCentre(int row, int column) {
        FormatGrid* grid = Grid();
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        QStyleOptionViewItem opt;
        opt.initFrom(grid);
        opt.rect = grid->visualRect(index);
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
        return grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, grid).center();
    }

    // Clicks a text cell and waits for its editor, as a user waits for the caret.
    // A click on the focused cell of a row that is not selected only selects it; the second
    // click then opens the editor.
    QLineEdit* OpenCellEditor(int row, int column) {
        const auto onCell = [&] {
            return Grid()->ActiveEditor() && Grid()->currentIndex() == Grid()->model()->index(row, column);
        };
        bool open = false;
        for (int attempt = 0; attempt < 2 && !open; ++attempt) {
            QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellCentre(row, column));
            Settle();
            open = WaitUntil(onCell, 1000);
        }
        if (!open) {
            Fail(QString("no cell editor opened on row %1, column %2").arg(row).arg(column));
            return nullptr;
        }
        return Grid()->ActiveEditor();
    }

    void LeaveCell(Leave leave) {
        if (leave == Leave::ClickElsewhere) {
            for (const char* name : {"PCount", "Ext"}) {
                auto* other = Control<QLineEdit>(frm(), name);
                if (Usable(other)) {
                    ClickWidget(other);
                    return;
                }
            }
            leave = Leave::Enter;
        }
        if (leave == Leave::Stay) return;
        QLineEdit* editor = Grid()->ActiveEditor();
        if (!editor) return;
        QTest::keyClick(editor, leave == Leave::Enter ? Qt::Key_Return : Qt::Key_Tab);
        Settle();
    }

    // ---- one action: the model first (it answers the dialogs to come), then the window ----

    // The action does not apply now (its control is hidden or greyed out, or there is no entry
    // or row): a user would not do it, and nothing happens.
    void Skip() { skipped_ = true; }

    void Do(const Action& x) {
        Model& m = model_;
        const bool groupView = m.view == Model::View::Group || m.view == Model::View::NewGroup;
        switch (x.kind) {
        case Kind::OpenEntry: {
            const std::vector<std::string> shown = m.ShownList();
            if (shown.empty()) return Skip();
            const std::string entry = shown[static_cast<size_t>(x.a) % shown.size()];
            const QPoint at = CentreOfEntry(entry);
            if (failure_) return;
            m.Open(entry);
            QTest::mouseClick(frm()->LV->viewport(), Qt::LeftButton, {}, at);
            Settle();
            return;
        }
        case Kind::TypeSpin: {
            auto* spin = Control<QSpinBox>(frm(), kSpinNames[x.a]);
            if (!Usable(spin)) return Skip();
            int32_t* fields[] = {&m.page.HS, &m.page.Res, &m.page.DWE, &m.page.DHE};
            *fields[x.a] = x.text.toInt();
            ClickWidget(spin, QPoint(spin->width() / 3, spin->height() / 2));
            QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
            TypeInto(spin, x.text);
            LeaveField(x.leave, spin);
            return;
        }
        case Kind::TypePageCount:
        case Kind::TypeExt: {
            const bool ext = x.kind == Kind::TypeExt;
            auto* field = Control<QLineEdit>(frm(), ext ? "Ext" : "PCount");
            if (!Usable(field)) return Skip();
            if (ext)
                m.page.Ext = ExtFieldText(m.page.Ext + m.Typed(x.text));
            else
                m.page.PCount += m.Typed(x.text);
            ClickWidget(field);
            QTest::keyClick(field, Qt::Key_End);
            TypeInto(field, x.text);
            LeaveField(x.leave, field);
            return;
        }
        case Kind::TypePattern: {
            auto* memo = Control<QPlainTextEdit>(frm(), "Pattern");
            if (!Usable(memo)) return Skip();
            m.memo += m.Typed(x.text);
            ClickWidget(memo->viewport());
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            TypeInto(memo, x.text);
            return;
        }
        case Kind::ToggleAdvanced: {
            auto* pc = frm()->PC;
            QWidget* adv = Control<QWidget>(frm(), "AdvExt");
            const int tab = pc->indexOf(adv);
            if (!groupView || !pc->isTabVisible(tab) || !adv->isEnabled()) return Skip();
            bool* flags[] = {&m.page.DTE, &m.page.DFTE, &m.page.DVE};
            *flags[x.a] = !*flags[x.a];
            ClickWidget(pc->tabBar(), pc->tabBar()->tabRect(tab).center());
            auto* box = Control<QCheckBox>(frm(), kAdvancedNames[x.a]);
            ClickWidget(box, QPoint(8, box->height() / 2));
            const int general = pc->indexOf(Control<QWidget>(frm(), "EditExt"));
            ClickWidget(pc->tabBar(), pc->tabBar()->tabRect(general).center());
            return;
        }
        case Kind::EditCell: {
            if (!groupView || m.page.FS.empty() || !Usable(Grid())) return Skip();
            const int row = x.a % static_cast<int>(m.page.FS.size());
            QLineEdit* editor = OpenCellEditor(row, x.b);
            if (!editor) return;
            m.Cell(row, x.b) += m.Typed(x.text);
            QTest::keyClick(editor, Qt::Key_End);
            TypeInto(editor, x.text);
            Settle();
            LeaveCell(x.leave);
            return;
        }
        case Kind::ToggleCheck: {
            if (!groupView || m.page.FS.empty() || !Usable(Grid())) return Skip();
            const int row = x.a % static_cast<int>(m.page.FS.size());
            m.ToggleCheck(row, x.b);
            QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CheckBoxCentre(row, x.b));
            Settle();
            return;
        }
        case Kind::InsertLine: {
            if (!groupView || !Usable(Grid())) return Skip();
            // Insert reaches the grid from its own focus or from an open cell editor.
            if (!Grid()->ActiveEditor()) {
                if (m.page.FS.empty()) {
                    ClickWidget(Grid()->viewport(), QPoint(10, 10));
                } else {
                    if (!OpenCellEditor(0, 1)) return;
                    LeaveCell(Leave::Enter);
                }
            }
            m.page.FS.push_back(FormatLineRow{});
            KeyToFocus(Qt::Key_Insert);
            QLineEdit* editor = Grid()->ActiveEditor();
            if (!editor) {
                Fail("Insert opened no cell editor on the new row");
                return;
            }
            const int column = Grid()->currentIndex().column();
            m.Cell(static_cast<int>(m.page.FS.size()) - 1, column) += m.Typed(x.text);
            TypeInto(editor, x.text);
            Settle();
            LeaveCell(x.leave);
            return;
        }
        case Kind::DeleteLine: {
            if (!groupView || m.page.FS.empty() || !Usable(Grid())) return Skip();
            const int row = x.a % static_cast<int>(m.page.FS.size());
            if (!OpenCellEditor(row, 1)) return;
            LeaveCell(Leave::Enter);
            dialogs_.answerMessage(x.answer);
            if (x.answer == Dialogs::Answer::Yes) m.page.FS.erase(m.page.FS.begin() + row);
            KeyToFocus(Qt::Key_Delete, Qt::ControlModifier);
            return;
        }
        case Kind::MoveLine: {
            if (!groupView || m.page.FS.empty() || !Usable(Grid())) return Skip();
            const int row = x.a % static_cast<int>(m.page.FS.size());
            const int to = row + (x.b == 0 ? -1 : 1);
            if (!OpenCellEditor(row, 1)) return;
            if (to >= 0 && to < static_cast<int>(m.page.FS.size()))
                std::swap(m.page.FS[static_cast<size_t>(row)], m.page.FS[static_cast<size_t>(to)]);
            KeyToFocus(x.b == 0 ? Qt::Key_Up : Qt::Key_Down, Qt::ControlModifier);
            return;
        }
        case Kind::NewGroup:
            if (!frm()->NB->isEnabled()) return Skip();
            m.NewGroup();
            ClickWidget(frm()->NB);
            return;
        case Kind::SetIt: {
            auto* se = Control<QPushButton>(frm(), "SE");
            if (!Usable(se)) return Skip();
            m.StoreNewGroup();
            ClickWidget(se);
            return;
        }
        case Kind::DeleteGroup: {
            // The button follows the list within a timer tick; a user waits for it.
            const bool enabled = m.DeleteEnabled();
            if (!WaitUntil([&] { return frm()->DE->isEnabled() == enabled; }, 1500)) {
                Fail(QString("Delete Group is %1, expected %2")
                         .arg(frm()->DE->isEnabled() ? "enabled" : "disabled",
                              enabled ? "enabled" : "disabled"));
                return;
            }
            if (!enabled) return Skip();
            m.DeleteGroup(x.answer);
            ClickWidget(frm()->DE);
            return;
        }
        case Kind::DeleteGroupMenu: {
            const std::vector<std::string> shown = m.ShownList();
            if (shown.empty()) return Skip();
            const std::string entry = shown[static_cast<size_t>(x.a) % shown.size()];
            const QPoint at = CentreOfEntry(entry);
            if (failure_) return;
            m.Open(entry);
            QTest::mouseClick(frm()->LV->viewport(), Qt::RightButton, {}, at);
            // The context menu event that the platform sends after a right click.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, frm()->LV->viewport()->mapToGlobal(at));
            QApplication::sendEvent(frm()->LV->viewport(), &menuEvent);
            QMenu* menu = frm()->LVMenu;
            QWidget* focusBefore = QApplication::focusWidget();
            if (!WaitUntil([&] { return menu->isVisible(); }, 1000)) {
                Fail("the list's context menu did not open");
                return;
            }
            SelectedEntry();
            const bool enabled = m.selected && *m.selected != "COMMONCONV";
            if (frm()->DEX->isEnabled() != enabled) {
                Fail(QString("\"Delete this Group\" is %1").arg(enabled ? "disabled" : "enabled"));
                QTest::keyClick(menu, Qt::Key_Escape);
                return;
            }
            if (!enabled) {
                QTest::keyClick(menu, Qt::Key_Escape);
                MenuClosed(focusBefore);
                return;
            }
            m.DeleteGroup(x.answer);
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(frm()->DEX).center());
            MenuClosed(focusBefore);
            return;
        }
        case Kind::ShowCommon:
        case Kind::ShowThumbnails:
            m.ShowSettings(x.kind == Kind::ShowCommon);
            ClickWidget(x.kind == Kind::ShowCommon ? frm()->EGS : frm()->ETS);
            return;
        case Kind::Save: {
            // Ctrl+S goes to the focused control; released in the list, S and Ctrl each run
            // the list's click handler.
            const bool inList = x.b == 0 && FocusInList();
            m.Save();
            if (inList) {
                m.ListClick();
                m.ListClick();
            }
            // The save must write its own result into the status bar.
            frm()->SB->clearMessage();
            if (x.b == 0)
                KeyToFocus(Qt::Key_S, Qt::ControlModifier);
            else
                ClickWidget(frm()->SaveCfg, QPoint(8, frm()->SaveCfg->height() / 2));
            Settle();
            const QString saved = QString::fromStdString(doc_) + " saved";
            if (frm()->SB->currentMessage() != saved)
                Fail("the status bar reads \"" + frm()->SB->currentMessage() + "\" after a save");
            CheckDocument("after the save");
            return;
        }
        case Kind::Reopen:
            // Open stores the pages and offers unsaved changes for saving first, as at exit.
            if (m.Close(x.answer)) {
                dialogs_.answerOpenFile(QString::fromStdString(doc_));
                m.Load(m.doc, false);
            }
            ClickWidget(frm()->OB, QPoint(8, frm()->OB->height() / 2));
            return;
        case Kind::Exit: {
            // Escape in the group filter holding a text empties it; the window stays.
            if (x.b == 0 && QApplication::focusWidget() == frm()->GroupFilter && !m.filter.isEmpty()) {
                m.SetFilter(QString());
                KeyToFocus(Qt::Key_Escape);
                return;
            }
            // Escape released in the list runs the list's click handler after the close query,
            // which does nothing once the window has closed.
            const bool inList = x.b == 0 && FocusInList();
            const bool closes = m.Close(x.answer);
            if (inList && !closes) m.ListClick();
            if (x.b == 0)
                KeyToFocus(Qt::Key_Escape);
            else
                ClickWidget(frm()->ExitB, QPoint(8, frm()->ExitB->height() / 2));
            if (frm()->isVisible() == closes) {
                Fail(closes ? "the window stayed open" : "the window closed");
                return;
            }
            if (!closes) return;
            CheckDocument("after the close");
            if (!dialogs_.done()) Fail("dialogs: " + dialogs_.report());
            if (AppTestEnv::Exists(env_.paths.workingCopy)) Fail("the working copy was left behind");
            if (failure_) return;
            env_.windows.Reset();
            StartWindow(AppTestEnv::Read(doc_));
            return;
        }
        case Kind::Undo:
        case Kind::Redo:
            StepHistory(x, x.kind == Kind::Undo);
            return;
        case Kind::FilterType: {
            QString text = x.text;
            if (text.isEmpty()) {
                if (m.list.empty()) return Skip();
                const QString name = m.codec.ToUi(m.list[static_cast<size_t>(x.a) % m.list.size()]);
                text = name.mid(x.b % name.size(), x.c);
            }
            if (!FocusFilter(true)) return;
            // Ctrl+F selects the filter's text: the first key replaces it, each key filters.
            for (qsizetype typed = 1; typed <= text.size(); ++typed)
                m.SetFilter(text.left(typed));
            TypeInto(frm()->GroupFilter, text);
            return;
        }
        case Kind::FilterEscape: {
            if (!FocusFilter()) return;
            if (m.filter.isEmpty()) {
                // An empty filter lets Escape through to the window: the close query.
                Action close(Kind::Exit);
                close.answer = x.answer;
                return Do(close);
            }
            m.SetFilter(QString());
            KeyToFocus(Qt::Key_Escape);
            return;
        }
        case Kind::FilterEnter:
        case Kind::FilterDown: {
            if (!FocusFilter()) return;
            const bool enter = x.kind == Kind::FilterEnter;
            const Qt::Key key = enter ? Qt::Key_Return : Qt::Key_Down;
            if (enter) m.OpenFirstMatch();
            QTest::keyPress(frm()->GroupFilter, key);
            Settle();
            // The key comes up where the focus is now: Down has moved it into the list, whose
            // key releases run its click handler.
            if (FocusInList())
                m.ListClick();
            else if (!enter)
                Fail("Down in the group filter left the focus outside the list");
            KeyUpAtFocus(key);
            return;
        }
        }
    }

    // Ctrl+F (`always`, or unless the focus is in the group filter already); false when the
    // filter did not take the focus (a failure).
    bool FocusFilter(bool always = false) {
        QLineEdit* field = frm()->GroupFilter;
        if (!always && QApplication::focusWidget() == field) return true;
        // The press goes where the focus is, its release where Ctrl+F has put it.
        QWidget* target = QApplication::focusWidget();
        QTest::keyPress(target ? target : frm(), Qt::Key_F, Qt::ControlModifier);
        Settle();
        KeyUpAtFocus(Qt::Key_F, Qt::ControlModifier);
        if (QApplication::focusWidget() != field) {
            Fail("Ctrl+F did not focus the group filter");
            return false;
        }
        if (field->selectedText() != field->text()) Fail("Ctrl+F did not select the filter's text");
        return !failure_;
    }

    void KeyUpAtFocus(Qt::Key key, Qt::KeyboardModifiers mods = {}) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyRelease(target ? target : frm(), key, mods);
        Settle();
    }

    // Undo (`back`) or Redo as the action says: a key to the focus when it is not in a text
    // field (which takes the key for its own undo), else the Edit menu's item.
    void StepHistory(const Action& x, bool back) {
        QAction* item = back ? frm()->Undo : frm()->Redo;
        const bool enabled = !(back ? model_.undo : model_.redo).empty();
        if (item->isEnabled() != enabled) {
            Fail(QString("%1 is %2").arg(back ? "Undo" : "Redo", item->isEnabled() ? "enabled" : "disabled"));
            return;
        }
        if (!enabled) return Skip();
        QWidget* focus = QApplication::focusWidget();
        const bool textField = qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) ||
                               qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus);
        if (x.b == 0 && !textField) {
            const bool inList = FocusInList();
            model_.StepHistory(back);
            // Released in the list, Z, Shift and Ctrl each run the list's click handler.
            if (inList)
                for (int i = 0; i < (back ? 2 : 3); ++i)
                    model_.ListClick();
            KeyToFocus(Qt::Key_Z, back ? Qt::ControlModifier : Qt::ControlModifier | Qt::ShiftModifier);
            return;
        }
        model_.StepHistory(back);
        QMenuBar* bar = frm()->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(frm()->Edit1->menuAction()).center());
        if (!WaitUntil([&] { return frm()->Edit1->isVisible(); }, 1000)) {
            Fail("the Edit menu did not open");
            return;
        }
        QTest::mouseClick(frm()->Edit1, Qt::LeftButton, {}, frm()->Edit1->actionGeometry(item).center());
        MenuClosed(focus);
    }

    // ---- the checks after every action ----

    void CheckDocument(const char* when) {
        const std::string found = AppTestEnv::Read(doc_);
        if (found != model_.doc)
            Fail(QString("the document %1 differs:\n").arg(when) + Diff(model_.doc, found));
    }

    // The entry the list selects.
    std::optional<std::string> SelectedEntry() {
        QModelIndex selected = frm()->LV->Selected();
        return selected.isValid()
                   ? std::optional<std::string>(model_.codec.FromUi(selected.data().toString()))
                   : std::nullopt;
    }

    void Check() {
        if (failure_) return;
        if (!dialogs_.done()) {
            Fail("dialogs: " + dialogs_.report());
            return;
        }
        const std::string working = AppTestEnv::Read(env_.paths.workingCopy);
        const std::string expected = model_.WorkingCopy();
        if (working != expected) {
            Fail("the working copy differs:\n" + Diff(expected, working));
            return;
        }
        std::vector<std::string> listed;
        for (const QString& text : frm()->LV->Texts())
            listed.push_back(model_.codec.FromUi(text));
        if (listed != model_.list) {
            QStringList want, got;
            for (const auto& n : model_.list)
                want << model_.codec.ToUi(n);
            for (const auto& n : listed)
                got << model_.codec.ToUi(n);
            Fail("the group list differs: expected [" + want.join(", ") + "], found [" + got.join(", ") +
                 "]");
            return;
        }
        std::vector<std::string> filtered;
        for (int row = 0; row < frm()->LV->Count(); ++row)
            filtered.push_back(model_.codec.FromUi(GroupListView::Text(frm()->LV->Entry(row))));
        if (filtered != model_.ShownList() || frm()->GroupFilter->text() != model_.filter) {
            QStringList want, got;
            for (const auto& n : model_.ShownList())
                want << model_.codec.ToUi(n);
            for (const auto& n : filtered)
                got << model_.codec.ToUi(n);
            Fail("the filter " + Quoted(frm()->GroupFilter->text()) + " shows [" + got.join(", ") +
                 "], expected " + Quoted(model_.filter) + " showing [" + want.join(", ") + "]");
            return;
        }
        QModelIndex selected = frm()->LV->Selected();
        const std::optional<std::string> selectedName = SelectedEntry();
        if (selectedName != model_.selected) {
            Fail(QString("the list selects %1, expected %2")
                     .arg(selected.isValid() ? selected.data().toString() : "nothing",
                          model_.selected ? model_.codec.ToUi(*model_.selected) : "nothing"));
            return;
        }
        // The group pages as the window would store them now; an open cell editor's text is
        // not in the grid yet.
        if (model_.view == Model::View::Group || model_.view == Model::View::NewGroup) {
            GroupData shown = frm()->CollectGroup();
            GroupData want = model_.Page();
            if (Grid()->IsEditing()) shown.FS = want.FS;
            const QString difference = PageDifference(want, shown);
            if (!difference.isEmpty()) Fail("the group pages differ:\n" + difference);
        }
    }

    unsigned seed_;
    bool trace_;
    AppTestEnv env_;
    std::string doc_;
    std::optional<Failure> failure_;
    int step_ = -1;
    bool skipped_ = false;
    ScriptedDialogs dialogs_;
    Model model_;
};

// ---------------------------------------------------------------- running and shrinking

std::optional<Failure> PlayOnce(unsigned seed, const std::vector<Action>& actions, Counts* counts,
                                bool trace = false) {
    Session session(seed, trace);
    return session.Play(actions, counts);
}

// Removes actions, in halves and then singly, while the sequence still fails; each candidate
// is replayed in a fresh window and folder. Stops early when `budgetMs` is spent.
std::vector<Action> Shrink(unsigned seed, std::vector<Action> actions, Failure failure, qint64 budgetMs) {
    QElapsedTimer clock;
    clock.start();
    auto cut = [](std::vector<Action> a, const Failure& f) {
        if (f.step >= 0 && f.step < static_cast<int>(a.size())) a.resize(static_cast<size_t>(f.step) + 1);
        return a;
    };
    actions = cut(actions, failure);
    size_t chunk = std::max<size_t>(1, actions.size() / 2);
    for (;;) {
        bool removed = false;
        for (size_t start = 0; start < actions.size();) {
            if (clock.elapsed() > budgetMs) return actions;
            std::vector<Action> candidate = actions;
            candidate.erase(candidate.begin() + static_cast<long>(start),
                            candidate.begin() + static_cast<long>(std::min(actions.size(), start + chunk)));
            if (const auto f = PlayOnce(seed, candidate, nullptr); f && f->Kind() == failure.Kind()) {
                actions = cut(candidate, *f);
                removed = true;
            } else {
                start += chunk;
            }
        }
        if (chunk == 1 && !removed) return actions;
        if (!removed) chunk = std::max<size_t>(1, chunk / 2);
    }
}

int SequenceLength(unsigned seed) {
    return 15 + static_cast<int>(seed % 7) * 6;
}

// Plays one seed; on a failure shrinks it and prints the shortest action list. True when it passed.
bool RunSeed(unsigned seed, bool trace, Counts& counts, qint64 shrinkBudgetMs) {
    const std::vector<Action> actions = ActionGenerator(seed).Sequence(SequenceLength(seed));
    if (trace) std::printf("seed %u:\n", seed);
    const auto failure = PlayOnce(seed, actions, &counts, trace);
    ++counts.sequences;
    if (!failure) return true;
    std::printf("FAIL seed %u at action %d: %s\n", seed, failure->step + 1, qPrintable(failure->what));
    std::printf("shrinking %d actions...\n", failure->step + 1);
    std::fflush(stdout);
    const std::vector<Action> shortest = Shrink(seed, actions, *failure, shrinkBudgetMs);
    std::printf("shortest failing sequence of seed %u (%zu actions, then Ctrl+S):\n", seed, shortest.size());
    const auto again = PlayOnce(seed, shortest, nullptr, true);
    std::printf("%s\n", again ? qPrintable("fails with: " + again->what) : "(passed when replayed)");
    std::fflush(stdout);
    return false;
}

// The offscreen platform's notes on what it cannot do (raise, keyboard grabs, size hints) come
// with every window and menu; they would bury the fuzzer's own lines.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && (message.startsWith("This plugin does not support") ||
                                 message.startsWith("QStandardPaths: XDG_RUNTIME_DIR")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv) {
    qInstallMessageHandler(QuietOffscreenNotes);
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);

    double seconds = 0;
    // The fixed seeds of the ctest run: about twenty seconds here, and well under a minute in
    // the sanitized build.
    unsigned first = 1, count = 20;
    bool trace = false, seedsGiven = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = QByteArray(argv[++i]).toDouble();
        } else if (arg == "--seeds" && i + 1 < argc) {
            const QList<QByteArray> parts = QByteArray(argv[++i]).split(':');
            first = parts.value(0).toUInt();
            count = parts.value(1, "1").toUInt();
            seedsGiven = true;
        } else if (arg == "--trace") {
            trace = true;
        } else {
            std::fprintf(stderr, "usage: %s [--seconds S | --seeds FIRST:COUNT] [--trace]\n", argv[0]);
            return 2;
        }
    }
    // A timed run starts at a seed of its own, printed with the figures, so every run covers
    // new sequences and any of them can be replayed with --seeds.
    if (seconds > 0 && !seedsGiven)
        first = static_cast<unsigned>(QDateTime::currentSecsSinceEpoch() % 100000) * 1000;

    QElapsedTimer clock;
    clock.start();
    Counts counts;
    int failed = 0;
    for (unsigned seed = first;; ++seed) {
        if (seconds > 0 ? clock.elapsed() >= seconds * 1000 : seed >= first + count) break;
        if (!RunSeed(seed, trace, counts, seconds > 0 ? 300000 : 120000)) ++failed;
        if (failed > 0 && seconds > 0) break;
    }
    std::printf("window fuzz: %ld sequences, %ld actions (%ld performed, the others did not apply at their "
                "turn) in %.1f s\n  seeds from %u\n",
                counts.sequences, counts.actions, counts.performed, clock.elapsed() / 1000.0, first);
    std::printf("%ld passed, %d failed\n", counts.sequences - failed, failed);
    return failed == 0 ? 0 : 1;
}
