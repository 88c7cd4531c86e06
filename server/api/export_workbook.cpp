/*
 * Writes report sheets to an .xlsx file with libxlsxwriter inside a temporary folder, then reads
 * that file back into memory. writeWorkbook creates the workbook, its three shared formats and its
 * title property. writeSheet puts each sheet's header row and data rows on it. workbook_close
 * writes the file. The folder and the file are removed when the QTemporaryDir goes out of scope,
 * after the bytes have been copied.
 */
#include "api/export_workbook.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tamsel
{

namespace
{

// The formats belong to the workbook, so these pointers are only usable until workbook_close frees
// it.
struct Formats {
    lxw_format *header = nullptr;
    lxw_format *amount = nullptr;
    lxw_format *percent = nullptr;
};

void writeSheet(lxw_workbook *book, const Formats &f, const ReportSheet &content)
{
    lxw_worksheet *sheet = workbook_add_worksheet(book, content.name.c_str());
    // Row 0 holds the header. The column headed "Produits" is 40 wide and every other header
    // column is 16.
    for (std::size_t c = 0; c < content.header.size(); ++c) {
        worksheet_write_string(
            sheet, 0, static_cast<lxw_col_t>(c), content.header[c].c_str(), f.header);
        worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
            content.header[c] == "Produits" ? 40 : 16, nullptr);
    }
    for (std::size_t r = 0; r < content.rows.size(); ++r) {
        // Data rows start at row 1, just below the header.
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (std::size_t c = 0; c < content.rows[r].size(); ++c) {
            const ReportCell &cell = content.rows[r][c];
            const auto col = static_cast<lxw_col_t>(c);
            // Counts are plain numbers and amounts get the "#,##0" format. Percents get "0.0%",
            // which expects a fraction, so 0.125 shows as 12.5%.
            switch (cell.kind) {
            case ReportCell::Kind::Text:
                worksheet_write_string(sheet, row, col, cell.text.c_str(), nullptr);
                break;
            case ReportCell::Kind::Count:
                worksheet_write_number(sheet, row, col, cell.number, nullptr);
                break;
            case ReportCell::Kind::Amount:
                worksheet_write_number(sheet, row, col, cell.number, f.amount);
                break;
            case ReportCell::Kind::Percent:
                worksheet_write_number(sheet, row, col, cell.number, f.percent);
                break;
            }
        }
    }
}

} // namespace

std::string writeWorkbook(const std::string &title, const std::vector<ReportSheet> &sheets)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        throw std::runtime_error("no temporary folder for the workbook");
    // The file path and folder path are converted with toLocal8Bit for the C library, which takes
    // char pointers.
    const QByteArray path = dir.filePath(u"bilan.xlsx"_s).toLocal8Bit();
    const QByteArray tmpdir = dir.path().toLocal8Bit();
    lxw_workbook_options options {};
    // The library's own working files go to the same temporary folder and are removed with it.
    options.tmpdir = const_cast<char *>(tmpdir.constData());
    lxw_workbook *book = workbook_new_opt(path.constData(), &options);
    if (book == nullptr)
        throw std::runtime_error("cannot create the workbook");

    Formats f;
    f.header = workbook_add_format(book);
    format_set_bold(f.header);
    format_set_bg_color(f.header, 0xE0E7FF);
    f.amount = workbook_add_format(book);
    format_set_num_format(f.amount, "#,##0");
    f.percent = workbook_add_format(book);
    format_set_num_format(f.percent, "0.0%");
    lxw_doc_properties properties {};
    std::string titleCopy = title; // the library takes a non-const pointer
    properties.title = titleCopy.data();
    workbook_set_properties(book, &properties);

    for (const ReportSheet &sheet : sheets)
        writeSheet(book, f, sheet);
    // The file is written to disk only here. workbook_close also frees the workbook and its
    // formats.
    if (workbook_close(book) != LXW_NO_ERROR)
        throw std::runtime_error("cannot write the workbook");

    // The file is read back whole. The bytes are copied by size, so zero bytes inside the file are
    // kept.
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the workbook back");
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace tamsel
