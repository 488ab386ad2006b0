// SPDX-License-Identifier: MIT
// The first document load of a run, which first looks after what an earlier session that
// ended without closing left behind: its unsaved edits of the same document are offered back
// (the user decides), edits of another document are kept aside under a name the user is told,
// and nothing of them is ever dropped silently.
#pragma once

#include "app/document_file.h"

#include <functional>
#include <string>

class QWidget;

// `meanwhile` and `flushing` are handed to the load (DocumentFile::Load); a recovery does not
// run it, nor does it take over `ahead` (the document read ahead). `beforeAsking` runs before
// the user is asked anything.
DocumentFile::LoadResult StartDocument(QWidget* parent, DocumentFile& document, const std::string& path,
                                       const DocumentFile::WhileWritten& meanwhile = {},
                                       DocumentFile::Flushing flushing = DocumentFile::Flushing::BeforeReturn,
                                       const std::function<void()>& beforeAsking = {},
                                       DocumentReadAhead* ahead = nullptr);

// Earlier versions kept the working copy and its record in the runtime folder, which a reboot
// empties. Brings them from `earlierFolder` beside `workingCopy` when no working copy is there
// yet, so the edits of a session that ended without closing are offered back as any other's.
// Nothing is removed before its copy is on disk; what cannot be brought over stays where it is.
void AdoptEarlierWorkingCopy(const std::string& earlierFolder, const std::string& workingCopy);
