// SPDX-License-Identifier: MIT
// The sample viewer plugin's own work, apart from its exported entry points: reading the
// configuration file it was pointed at, picking a format line, building the viewer window and
// rendering thumbnails. Self-contained: the plugin shares no code with the tool but the ABI header.
#pragma once

#include <QImage>
#include <QString>
#include <string>

class QWidget;

namespace sample_viewer {

void SetIniPath(const std::string& path);
const std::string& IniPath();

// The viewer window for `file` as a child of `parent`, or nullptr when the file cannot be read.
QWidget* CreateViewer(QWidget* parent, const std::string& file, int selector);
// The format line that `selector` picks for `file` (0: the group's own default), as a text line.
QString DescribeChoice(const std::string& file, int selector);
// A thumbnail of at most width by height: images keep their aspect ratio, text fills the box.
QImage RenderThumbnail(const std::string& file, int width, int height);
// The bitmap block of the plugin ABI for `image`; 0 for a null image.
intptr_t ToBitmapBlock(const QImage& image);

} // namespace sample_viewer
