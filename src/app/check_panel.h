// SPDX-License-Identifier: MIT
// The panel of the configuration check: one row per finding (line, group, what is wrong, what
// the plugin will do), or "No findings.". It shows what it is given and reads no file; a double
// click or Enter on a row asks the window to open the finding's group.
#pragma once

#include "config/config_check.h"
#include "qt_adapters/text_codec.h"

#include <QDockWidget>
#include <vector>

class QLabel;
class QTreeWidget;

class FindingsPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit FindingsPanel(QWidget* parent = nullptr);

    // Shows `findings` of a document whose bytes decode through `codec`, first row current.
    void ShowFindings(std::vector<Finding> findings, const TextCodec& codec);
    const std::vector<Finding>& Findings() const { return findings_; }

    // The finding's sentences in the user's language.
    static QString WhatText(const Finding& finding, const TextCodec& codec);
    static QString ConsequenceText(const Finding& finding, const TextCodec& codec);

    QTreeWidget* CheckFindings = nullptr; // the rows
    QLabel* CheckStatus = nullptr;        // "No findings." when there is none

Q_SIGNALS:
    void findingChosen(const Finding& finding);

private:
    std::vector<Finding> findings_;
};
