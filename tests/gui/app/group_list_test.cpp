// SPDX-License-Identifier: MIT
// The group list refilled after changes of the file: however it got there (entries added,
// removed by hand in between, another decoding), it shows exactly what a list filled once from
// the same groups shows, entry by entry, text and icon, also while a filter narrows it. The
// model, its order and the filter keep the rules of item models all along.
#include "app/group_list.h"
#include "app/group_list_order.h"
#include "config/groups.h"
#include "qt_adapters/text_codec.h"

#include <QAbstractItemModelTester>
#include <QPixmap>
#include <QTest>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

// One icon per icon name, the same object for the same name, so entries compare by cache key.
class Icons {
public:
    QIcon operator()(std::string_view name) {
        auto [at, added] = icons_.try_emplace(std::string(name));
        if (added) {
            QPixmap pixmap(2, 2);
            pixmap.fill(QColor::fromRgb(static_cast<QRgb>(std::hash<std::string_view>()(name))));
            at->second = QIcon(pixmap);
        }
        return at->second;
    }

private:
    std::map<std::string, QIcon> icons_;
};

struct Shown {
    QStringList texts;
    std::vector<qint64> icons;
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(const GroupListView& list) {
    Shown shown;
    for (int i = 0; i < list.Count(); ++i) {
        shown.texts << GroupListView::Text(list.Entry(i));
        shown.icons.push_back(list.Entry(i).data(Qt::DecorationRole).value<QIcon>().cacheKey());
    }
    return shown;
}

std::string Document(const std::vector<std::string>& names) {
    std::string text = "[General]\r\nLogging=1\r\n";
    for (const std::string& name : names)
        text += "[" + name + "]\r\nFormat_TXT=x\r\n";
    return text;
}

} // namespace

class GroupListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aRefilledListShowsWhatAFreshListShows() {
        // Names that sort differently as bytes and as text in either decoding, a name listed
        // twice, names that differ only in letter case (listed upper-cased), and names that
        // differ only in a character that collation ignores (a soft hyphen).
        const std::vector<std::string> pool = {
            "PDF",
            "pdf",
            "DOC|DOCX",
            "\xE9T\xE9",
            "\xC3\xA9T\xC3\xA9",
            "\x80"
            "EUR",
            "\xEF\xBC\xA1",
            "\xF0\x9F\x98\x80",
            "ZIP",
            "A B",
            "AB",
            "A\u00ADB", // a soft hyphen, as UTF-8
            "DOC|RTF",
            "DOCX|DOCM",
            "~X",
            "\xA0NB",
            "HTM|HTML",
            "A",
            "AA",
            "\xFF",
            "a|b",
        };
        std::mt19937 random(20261212);
        for (int round = 0; round < 40; ++round) {
            Icons icons;
            GroupListView refilled;
            const QAbstractItemModelTester orderChecked(
                refilled.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
            const QAbstractItemModelTester groupsChecked(
                static_cast<QAbstractProxyModel*>(refilled.model())->sourceModel(),
                QAbstractItemModelTester::FailureReportingMode::QtTest);
            std::vector<std::string> names;
            TextCodec codec = TextCodec::Utf8();
            QString filter;
            for (int step = 0; step < 12; ++step) {
                const int what = static_cast<int>(random() % 11);
                if (what < 6) {
                    // A store: one to three sections added, sometimes one that is there already.
                    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
                        names.insert(names.begin() + static_cast<long>(random() % (names.size() + 1)),
                                     pool[random() % pool.size()]);
                } else if (what < 8 && !names.empty()) {
                    names.erase(names.begin() + static_cast<long>(random() % names.size()));
                } else if (what == 8 && refilled.Count() > 0) {
                    // An entry removed from the list itself (as deleting a group does), while
                    // the file keeps its section.
                    refilled.Remove(refilled.Entry(static_cast<int>(random()) % refilled.Count()));
                    if (filter.isEmpty()) QCOMPARE(refilled.Texts().size(), refilled.Count());
                } else if (what == 9) {
                    codec = codec.IsUtf8() ? TextCodec::Windows1252() : TextCodec::Utf8();
                } else {
                    // Another filter, with an entry highlighted: the highlight stays on its
                    // group when the group stays, and goes with it when it leaves.
                    const QString filters[] = {"", "d", "DOC", "b", "zz"};
                    filter = filters[random() % std::size(filters)];
                    QString highlighted;
                    if (refilled.Count() > 0) {
                        const QModelIndex entry =
                            refilled.Entry(static_cast<int>(random()) % refilled.Count());
                        refilled.Select(entry);
                        highlighted = GroupListView::Text(entry);
                    }
                    refilled.SetFilter(filter);
                    const bool stays =
                        !highlighted.isEmpty() &&
                        (filter.isEmpty() ||
                         highlighted.split('|').filter(filter, Qt::CaseInsensitive).size() > 0);
                    QCOMPARE(GroupListView::Text(refilled.Selected()), stays ? highlighted : QString());
                }
                const std::string text = Document(names);
                refilled.SetEntries(ListGroups(text), codec, std::ref(icons));
                GroupListView fresh;
                fresh.SetEntries(ListGroups(text), codec, std::ref(icons));
                fresh.SetFilter(filter);
                const Shown expected = ShownBy(fresh);
                QCOMPARE(ShownBy(refilled).texts, expected.texts);
                QVERIFY2(ShownBy(refilled) == expected,
                         qPrintable(QString("round %1 step %2").arg(round).arg(step)));
                QCOMPARE(refilled.Texts(), fresh.Texts());
                if (filter.isEmpty()) QCOMPARE(refilled.Texts(), expected.texts);
                QVERIFY(!refilled.Selected().isValid());
                // Texts and order prepared ahead for the same groups show the same list; made
                // in another decoding, or for another language's order, they are not taken.
                const TextCodec otherCodec = codec.IsUtf8() ? TextCodec::Windows1252() : TextCodec::Utf8();
                for (const auto& [preparedCodec, language] :
                     {std::pair(codec, GroupListLocale().name()),
                      std::pair(otherCodec, GroupListLocale().name()), std::pair(codec, QString("da_DK"))}) {
                    GroupList groups = ListGroups(text);
                    GroupListTexts prepared = PrepareGroupListTexts(groups, preparedCodec, language);
                    GroupListView ready;
                    ready.SetEntries(std::move(groups), codec, std::ref(icons), &prepared);
                    ready.SetFilter(filter);
                    QVERIFY2(ShownBy(ready) == expected,
                             qPrintable(
                                 QString("round %1 step %2 prepared %3").arg(round).arg(step).arg(language)));
                }
            }
        }
    }

    // The list's order is the plain pass's in every language, also where the collation joins
    // letters ("AA" after "Z" in Danish, "CH" after "H" in Czech), ignores characters (a soft
    // hyphen, control characters) or ranks them apart from their code (a dotted capital I in
    // Turkish); equal texts keep the order given.
    void theListOrderIsThePlainOrderInEveryLanguage() {
        const QStringList alphabet = {"A", "B", "C", "H", "I", "V", "W", "Y", "Z", "0", "1", "9",  "|", " ",
                                      "-", "_", "~", "Å", "É", "İ", "ı", "­", "", "́",  "ß", "一", "😀"};
        std::mt19937 random(7);
        std::vector<QString> texts = {"AAB",  "AB",  "ZZ",  "CH1", "H1", "C1", "CZ", "DOC|RTF",
                                      "DOCX", "A­B", "AB", "A B", "VB", "WA", "İX", "IX",
                                      "YX",   "AB",  "ÅB",  "SS",  "ß",  "É",  "É"};
        for (int i = 0; i < 3000; ++i) {
            // Generated group names, as the benchmarks list them, and random texts.
            static const char* const kExts[] = {"DOC", "PDF", "TXT", "XLS", "PPT", "ODT", "HTM", "EML"};
            texts.push_back(
                QString("%1%2%3").arg(kExts[i % 8]).arg(i).arg(i % 3 == 0 ? "|X" + QString::number(i) : ""));
            QString text;
            for (int n = 1 + static_cast<int>(random() % 20); n > 0; --n)
                text += alphabet[static_cast<int>(random() % alphabet.size())];
            texts.push_back(text);
        }
        for (const char* name :
             {"en_US", "da_DK", "cs_CZ", "sv_SE", "de_DE", "tr_TR", "lt_LT", "ja_JP", "es_ES"}) {
            const QCollator collator{QLocale(QString::fromLatin1(name))};
            const std::vector<int> tuned = GroupListOrderTuned(texts, collator);
            const std::vector<int> plain = GroupListOrderPlain(texts, collator);
            QVERIFY2(tuned == plain, name);
        }
    }

    // A long list looks up icons only for the entries drawn, once per icon name: 2,000 groups
    // whose names give 1,000 icon names, in a view that shows a few dozen of them.
    void iconsAreLookedUpForTheEntriesDrawnOncePerIconName() {
        std::vector<std::string> names;
        for (int i = 0; i < 2000; ++i)
            names.push_back("E" + std::to_string(1000 + i % 1000) + (i < 1000 ? "" : "|X"));
        std::map<std::string, int> lookups;
        GroupListView list;
        list.SetEntries(ListGroups(Document(names)), TextCodec::Utf8(), [&](std::string_view name) {
            ++lookups[std::string(name)];
            return QIcon();
        });
        list.resize(200, 400);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.Count(), 2000);
        QVERIFY(!lookups.empty());
        QVERIFY2(lookups.size() < 100, qPrintable(QString::number(lookups.size())));
        for (const auto& [name, count] : lookups)
            QCOMPARE(count, 1);
        // Scrolling to the end draws other entries: their icons are looked up then.
        list.scrollToBottom();
        QTest::qWait(50);
        QVERIFY(lookups.count("*.E1999"));
        for (const auto& [name, count] : lookups)
            QCOMPARE(count, 1);
    }
};

QTEST_MAIN(GroupListTest)
#include "group_list_test.moc"
