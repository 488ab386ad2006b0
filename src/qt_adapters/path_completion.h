// SPDX-License-Identifier: MIT
// File-system path completion for a line edit: a completer over a file-system model that
// lists the folder being typed. Folders only for folder fields.
#pragma once

class QLineEdit;

void EnablePathCompletion(QLineEdit* edit, bool foldersOnly);
