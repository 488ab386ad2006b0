// SPDX-License-Identifier: MIT
#include "qt_adapters/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// Installs the translation `prefix` + "_" + language from `folder` for the first of the
// locale's languages that has one. The search ends at English, the sources' language: a user
// who reads English first gets English, even when a later language of theirs has a file.
void Install(const QLocale& locale, const QString& prefix, const QString& folder, QStringList& installed) {
    for (QString language : locale.uiLanguages()) {
        if (QLocale(language).language() == QLocale::English) return;
        language.replace(u'-', u'_');
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(prefix + u'_' + language, folder)) {
            QCoreApplication::installTranslator(translator);
            installed << translator->filePath();
            return;
        }
        delete translator;
    }
}

} // namespace

std::string TranslatedBytes(const char* context, const char* text,
                            std::initializer_list<std::string_view> args) {
    const std::string shown = QCoreApplication::translate(context, text).toStdString();
    std::string message;
    for (size_t i = 0; i < shown.size(); ++i) {
        const size_t arg = i + 1 < shown.size() ? static_cast<size_t>(shown[i + 1] - '1') : args.size();
        if (shown[i] == '%' && arg < args.size()) {
            message += args.begin()[arg];
            ++i;
        } else {
            message += shown[i];
        }
    }
    return message;
}

QStringList InstallTranslations(const QLocale& locale) {
    QStringList installed;
    Install(locale, QStringLiteral("filter_cfg"), QStringLiteral(":/i18n"), installed);
    // Qt's own texts (the buttons of message boxes, the file and font dialogs) follow the same
    // language.
    Install(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath), installed);
    return installed;
}
