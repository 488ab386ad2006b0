// SPDX-License-Identifier: MIT
#include "editing/format_line_model.h"

#include "config/converter.h"
#include "editing/single_line_text.h"
#include "qt_adapters/text_codec.h"
#include "support/text.h"

#include <QApplication>
#include <QDataStream>
#include <QIODevice>
#include <QMimeData>
#include <QStyle>
#include <algorithm>

namespace {

const char* const kRowMime = "application/x-filter-cfg-format-line-row";

const char* const kCaptions[FormatLineModel::ColumnCount] = {
    QT_TRANSLATE_NOOP("FormatLineModel", "Default"),
    QT_TRANSLATE_NOOP("FormatLineModel", "Format"),
    QT_TRANSLATE_NOOP("FormatLineModel", "Application"),
    QT_TRANSLATE_NOOP("FormatLineModel", "Parameters"),
    QT_TRANSLATE_NOOP("FormatLineModel", "Desc."),
    QT_TRANSLATE_NOOP("FormatLineModel", "Default [thumb]")};

const std::string kNoText;

// Look-ups kept at most: a long grid names a few converters many times; past this the cache
// starts again rather than grow with every path typed.
constexpr size_t kMaxConverterLookups = 256;

// Whether a row names a converter file at all: an ActiveX line names a type library, and an
// application holding "|" lists common converters, which the format-line test does not call
// missing either.
bool NamesConverterFile(const FormatLineRow& row) {
    if (LowerText(row.Format) == "activex") return false;
    if (row.App.find('|') != std::string::npos) return false;
    return !TrimBlanks(row.App).empty();
}

} // namespace

std::string& RowCell(FormatLineRow& row, int column) {
    switch (column) {
    case FormatLineModel::Def:
        return row.Def;
    case FormatLineModel::CType:
        return row.Format;
    case FormatLineModel::App:
        return row.App;
    case FormatLineModel::Params:
        return row.Params;
    case FormatLineModel::Desc:
        return row.Desc;
    default:
        return row.DefThumb;
    }
}

const std::string& RowCell(const FormatLineRow& row, int column) {
    return RowCell(const_cast<FormatLineRow&>(row), column);
}

FormatLineModel::FormatLineModel(QObject* parent) : QAbstractTableModel(parent) {}

void FormatLineModel::SetRows(const std::vector<FormatLineRow>& rows, const TextCodec& codec) {
    beginResetModel();
    rows_ = rows;
    codec_ = codec;
    // A group opened anew finds its converters as they are now.
    converters_.clear();
    endResetModel();
}

std::vector<FormatLineRow> FormatLineModel::RowsIn(const TextCodec& codec) const {
    if (codec == codec_) return rows_;
    std::vector<FormatLineRow> out = rows_;
    for (FormatLineRow& row : out)
        for (int column = 0; column < ColumnCount; ++column) {
            std::string& cell = RowCell(row, column);
            cell = codec.FromUi(codec_.ToUi(cell));
        }
    return out;
}

void FormatLineModel::ClearRows() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int FormatLineModel::AppendRow(const FormatLineRow& row) {
    const int at = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), at, at);
    rows_.push_back(row);
    endInsertRows();
    return at;
}

void FormatLineModel::RemoveRows(std::vector<int> rows) {
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.erase(std::remove_if(rows.begin(), rows.end(),
                              [this](int r) { return r < 0 || r >= static_cast<int>(rows_.size()); }),
               rows.end());
    int runs = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        runs += (i == 0 || rows[i] != rows[i - 1] + 1) ? 1 : 0;
    // Many scattered rows: one reset costs less than a removal notice per run.
    if (runs > 32) {
        std::vector<bool> removed(rows_.size(), false);
        for (int r : rows)
            removed[r] = true;
        beginResetModel();
        size_t keep = 0;
        for (size_t i = 0; i < rows_.size(); ++i)
            if (!removed[i]) rows_[keep++] = std::move(rows_[i]);
        rows_.resize(keep);
        endResetModel();
        return;
    }
    // Remove contiguous runs from the bottom up so earlier positions stay valid.
    for (auto it = rows.rbegin(); it != rows.rend();) {
        const int last = *it;
        int first = last;
        ++it;
        while (it != rows.rend() && *it == first - 1)
            first = *it++;
        beginRemoveRows(QModelIndex(), first, last);
        rows_.erase(rows_.begin() + first, rows_.begin() + last + 1);
        endRemoveRows();
    }
}

bool FormatLineModel::MoveRow(int from, int to) {
    const int count = static_cast<int>(rows_.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to) return false;
    // Qt counts the destination before the move: moving down targets the row after `to`.
    if (!beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to)) return false;
    FormatLineRow moved = std::move(rows_[from]);
    rows_.erase(rows_.begin() + from);
    rows_.insert(rows_.begin() + to, std::move(moved));
    endMoveRows();
    return true;
}

const std::string& FormatLineModel::Cell(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= ColumnCount)
        return kNoText;
    return RowCell(rows_[row], column);
}

void FormatLineModel::SetCell(int row, int column, std::string text) {
    if (row < 0 || row >= static_cast<int>(rows_.size()) || column < 0 || column >= ColumnCount) return;
    std::string& cell = RowCell(rows_[row], column);
    if (cell == text) return;
    cell = std::move(text);
    const QModelIndex at = index(row, column);
    if (column == App) {
        // An edited application is looked up afresh, even where it names a path looked up before.
        converters_.erase(ConverterKey(row));
    }
    Q_EMIT dataChanged(at, at);
    // The format type decides whether the application names a file at all.
    if (column == CType) Q_EMIT dataChanged(index(row, App), index(row, App), {Qt::DecorationRole});
}

void FormatLineModel::SetColumn(int column, const std::string& text) {
    if (column < 0 || column >= ColumnCount || rows_.empty()) return;
    for (FormatLineRow& row : rows_)
        RowCell(row, column) = text;
    Q_EMIT dataChanged(index(0, column), index(static_cast<int>(rows_.size()) - 1, column));
    if (column == CType || column == App) RefreshConverterMarks();
}

void FormatLineModel::SetConverterHost(std::function<std::string()> hostPath) {
    hostPath_ = std::move(hostPath);
    RefreshConverterMarks();
}

void FormatLineModel::RefreshConverterMarks() {
    converters_.clear();
    if (rows_.empty()) return;
    const int last = static_cast<int>(rows_.size()) - 1;
    Q_EMIT dataChanged(index(0, App), index(last, App), {Qt::DecorationRole, Qt::ToolTipRole});
}

std::string FormatLineModel::ConverterKey(int row, std::string* shown) const {
    if (!hostPath_ || row < 0 || row >= static_cast<int>(rows_.size())) return {};
    const FormatLineRow& line = rows_[static_cast<size_t>(row)];
    if (!NamesConverterFile(line)) return {};
    const ConverterLookup lookup = LookupOfConverter(line.App, hostPath_());
    if (shown) *shown = lookup.path;
    // A file and a name on the search path never share a key.
    return (lookup.onSearchPath ? "?" : "/") + lookup.path;
}

bool FormatLineModel::ConverterMissing(int row) const {
    const std::string key = ConverterKey(row);
    if (key.empty()) return false;
    auto known = converters_.find(key);
    if (known == converters_.end()) {
        if (converters_.size() >= kMaxConverterLookups) converters_.clear();
        const ConverterLookup lookup{key.substr(1), key[0] == '?'};
        known = converters_.emplace(key, ConverterFound(lookup)).first;
    }
    return !known->second;
}

QVariant FormatLineModel::ConverterMark(int row, int role) const {
    if (!ConverterMissing(row)) return {};
    if (role == Qt::DecorationRole) {
        if (warning_.isNull())
            warning_ = QIcon::fromTheme(QStringLiteral("dialog-warning"),
                                        QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning));
        return warning_;
    }
    std::string path;
    const bool onSearchPath = ConverterKey(row, &path)[0] == '?';
    return onSearchPath ? tr("Converter not found on the search path: %1").arg(codec_.ToUi(path))
                        : tr("Converter not found: %1").arg(codec_.ToUi(path));
}

bool FormatLineModel::IsChecked(const std::string& cell) {
    return LowerText(cell) == "true";
}

int FormatLineModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FormatLineModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FormatLineModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const std::string& cell = Cell(index.row(), index.column());
    if (IsCheckColumn(index.column())) {
        if (role == Qt::CheckStateRole) return IsChecked(cell) ? Qt::Checked : Qt::Unchecked;
        // Text cells open their editor on a click, so rows are dragged by their check cells.
        if (role == Qt::ToolTipRole)
            return tr("Drag from here to move the format line (or Ctrl+Up, Ctrl+Down)");
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return codec_.ToUi(cell);
    case Qt::DecorationRole:
        return index.column() == App ? ConverterMark(index.row(), role) : QVariant();
    case Qt::ToolTipRole:
        if (index.column() == App)
            if (QVariant mark = ConverterMark(index.row(), role); mark.isValid()) return mark;
        return cell.empty() ? QVariant() : QVariant(codec_.ToUi(cell));
    default:
        return {};
    }
}

bool FormatLineModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return false;
    const int column = index.column();
    if (IsCheckColumn(column)) {
        if (role != Qt::CheckStateRole) return false;
        const bool checked = value.toInt() == Qt::Checked;
        SetCell(index.row(), column, checked ? "True" : "False");
        if (column == Def) Q_EMIT defToggled(index.row(), checked);
        return true;
    }
    if (role != Qt::EditRole) return false;
    // An editor never hands over a line break or a TAB: a format line cannot hold one.
    SetCell(index.row(), column, codec_.FromUi(FlattenLineBreaks(value.toString())));
    return true;
}

QVariant FormatLineModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return tr(kCaptions[section]);
    return {};
}

Qt::ItemFlags FormatLineModel::flags(const QModelIndex& index) const {
    // Rows are dropped between rows only, never onto one.
    if (!index.isValid()) return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f =
        Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
    f |= IsCheckColumn(index.column()) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

Qt::DropActions FormatLineModel::supportedDropActions() const {
    return Qt::MoveAction;
}

QStringList FormatLineModel::mimeTypes() const {
    return {QString::fromLatin1(kRowMime)};
}

QMimeData* FormatLineModel::mimeData(const QModelIndexList& indexes) const {
    // A drag carries the row of its first index; the grid moves one row at a time.
    if (indexes.isEmpty()) return nullptr;
    auto* mime = new QMimeData;
    QByteArray bytes;
    QDataStream(&bytes, QIODevice::WriteOnly) << static_cast<qint32>(indexes.first().row());
    mime->setData(QString::fromLatin1(kRowMime), bytes);
    return mime;
}

bool FormatLineModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int, int,
                                      const QModelIndex&) const {
    return data && action == Qt::MoveAction && data->hasFormat(QString::fromLatin1(kRowMime));
}

bool FormatLineModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                   const QModelIndex& parent) {
    if (!canDropMimeData(data, action, row, column, parent)) return false;
    qint32 from = -1;
    QDataStream(data->data(QString::fromLatin1(kRowMime))) >> from;
    const int count = static_cast<int>(rows_.size());
    // A drop on a row inserts before it; a drop below the last row appends.
    int before = parent.isValid() ? parent.row() : (row < 0 ? count : row);
    int to = before > from ? before - 1 : before;
    if (from < 0 || from >= count) return false;
    to = std::clamp(to, 0, count - 1);
    MoveRow(from, to);
    // The move is done here; returning false keeps the view from removing the source row.
    return false;
}
