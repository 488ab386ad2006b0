// SPDX-License-Identifier: MIT
// The user's language for every text the tool shows: the tool's own translation (compiled into
// the program) and Qt's own (its dialogs and buttons), for the locale's first language that
// has one. English, the language of the sources, needs none.
#pragma once

#include <QLocale>
#include <QStringList>
#include <initializer_list>
#include <string>
#include <string_view>

// Loads and installs the translations for `locale` into the application (which must exist) and
// returns the files that were installed; an empty list leaves every text in English. Call it
// before any window is built: a window takes its texts when it is built.
QStringList InstallTranslations(const QLocale& locale = QLocale());

// `text` of `context` in the user's language as UTF-8 bytes, with the byte strings `args` (paths
// and the system's reasons, as the system gave them) in place of %1, %2, ... in one pass, so a
// path that holds "%2" stays as it is.
std::string TranslatedBytes(const char* context, const char* text,
                            std::initializer_list<std::string_view> args = {});
