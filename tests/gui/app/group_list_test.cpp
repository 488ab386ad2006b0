// SPDX-License-Identifier: MIT
// The group list refilled after changes of the file: however it got there (entries added,
// removed by hand in between, another decoding), it shows exactly what a list filled once from
// the same groups shows, entry by entry, text and icon.
#include "app/group_list.h"
#include "config/groups.h"
#include "platform/qt/text_codec.h"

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

Shown ShownBy(const TGroupList& list) {
    Shown shown;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        shown.texts << list.topLevelItem(i)->text(0);
        shown.icons.push_back(list.topLevelItem(i)->icon(0).cacheKey());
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
        // twice, and names that differ only in letter case (listed upper-cased).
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
            TGroupList refilled;
            std::vector<std::string> names;
            TextCodec codec = TextCodec::Utf8();
            for (int step = 0; step < 12; ++step) {
                const int what = static_cast<int>(random() % 10);
                if (what < 6) {
                    // A store: one to three sections added, sometimes one that is there already.
                    for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
                        names.insert(names.begin() + static_cast<long>(random() % (names.size() + 1)),
                                     pool[random() % pool.size()]);
                } else if (what < 8 && !names.empty()) {
                    names.erase(names.begin() + static_cast<long>(random() % names.size()));
                } else if (what == 8 && refilled.topLevelItemCount() > 0) {
                    // An entry removed from the list itself (as deleting a group does), while
                    // the file keeps its section.
                    delete refilled.topLevelItem(static_cast<int>(random()) % refilled.topLevelItemCount());
                    QCOMPARE(refilled.Texts().size(), refilled.topLevelItemCount());
                } else {
                    codec = codec.IsUtf8() ? TextCodec::Windows1252() : TextCodec::Utf8();
                }
                const std::string text = Document(names);
                refilled.SetEntries(ListGroups(text), codec, std::ref(icons));
                TGroupList fresh;
                fresh.SetEntries(ListGroups(text), codec, std::ref(icons));
                const Shown expected = ShownBy(fresh);
                QCOMPARE(ShownBy(refilled).texts, expected.texts);
                QVERIFY2(ShownBy(refilled) == expected,
                         qPrintable(QString("round %1 step %2").arg(round).arg(step)));
                QCOMPARE(refilled.Texts(), expected.texts);
                QVERIFY(refilled.selectedItems().isEmpty());
            }
        }
    }
};

QTEST_MAIN(GroupListTest)
#include "group_list_test.moc"
