// SPDX-License-Identifier: MIT
// The rows of the format-line grid as a Qt item model: six texts per row, kept as the bytes
// the file holds. Check columns show "True"/"False"/empty through Qt::CheckStateRole; an
// empty or unknown text reads as unchecked.
#pragma once

#include "config/group_data.h"
#include "qt_adapters/text_codec.h"

#include <QAbstractTableModel>
#include <QIcon>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

class FormatLineModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Def = 0, CType = 1, App = 2, Params = 3, Desc = 4, DefThumb = 5, ColumnCount = 6 };

    explicit FormatLineModel(QObject* parent = nullptr);

    // The rows hold the bytes of a document in `codec`; the cells show and take text through it.
    void SetRows(const std::vector<FormatLineRow>& rows, const TextCodec& codec = TextCodec());
    const std::vector<FormatLineRow>& Rows() const { return rows_; }
    // The rows as bytes in `codec`: the same bytes when it is the rows' own decoding, else the
    // shown texts in `codec`'s bytes.
    std::vector<FormatLineRow> RowsIn(const TextCodec& codec) const;
    const TextCodec& Codec() const { return codec_; }
    void ClearRows();
    int AppendRow(const FormatLineRow& row = {});
    // Removes the given rows (any order, duplicates allowed).
    void RemoveRows(std::vector<int> rows);
    // Moves one row to the position `to` (0..count-1) with all six texts; false when out of range.
    bool MoveRow(int from, int to);

    const std::string& Cell(int row, int column) const;
    // Sets one cell's bytes; out-of-range positions are ignored.
    void SetCell(int row, int column, std::string text);
    // Sets one column of every row at once (one change notice, so it stays quick on long lists).
    void SetColumn(int column, const std::string& text);
    static bool IsCheckColumn(int column) { return column == Def || column == DefThumb; }
    static bool IsChecked(const std::string& cell);

    // Converter marks: the Application cell of a line whose converter cannot be found shows a
    // warning icon and a tip naming where it was looked for (ActiveX lines, lines naming no
    // file and lists of common converters are never marked). `hostPath` gives the host folder
    // that "%tcc%" stands for; until it is set no cell is marked. The look-ups are made as
    // cells are drawn and kept per path looked for, so typing never waits for the file system.
    void SetConverterHost(std::function<std::string()> hostPath);
    // Forgets every look-up and redraws the marks (the host path changed).
    void RefreshConverterMarks();
    // Whether the Application cell of `row` carries the mark now.
    bool ConverterMissing(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDropActions() const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

Q_SIGNALS:
    // A check cell of the Def column was toggled by the user (through setData).
    void defToggled(int row, bool checked);

private:
    // The lookup key of a row's converter, or empty when the row is never marked.
    std::string ConverterKey(int row, std::string* shown = nullptr) const;
    QVariant ConverterMark(int row, int role) const;

    std::vector<FormatLineRow> rows_;
    TextCodec codec_;
    std::function<std::string()> hostPath_;
    mutable std::unordered_map<std::string, bool> converters_; // found, per path looked for
    mutable QIcon warning_;
};

// The cell of a row by column number.
std::string& RowCell(FormatLineRow& row, int column);
const std::string& RowCell(const FormatLineRow& row, int column);
