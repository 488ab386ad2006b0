// SPDX-License-Identifier: MIT
// Paths that come back from a file dialog as text, turned into the bytes of the file they
// name. Qt shows a file name that is not valid UTF-8 with U+FFFD in place of its bad bytes, so
// the text alone names another file; each component holding U+FFFD is looked up in its folder
// and replaced by the one entry whose shown name it is. A component with no such entry, or
// with several, keeps the bytes of its text.
#pragma once

#include <QString>
#include <string>

std::string DialogPathBytes(const QString& path);
