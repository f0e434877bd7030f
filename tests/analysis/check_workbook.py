"""Checks that a report's workbook holds what its text export holds.

Usage: check_workbook.py REPORT.txt REPORT.xls

The words of every text line must be the words of the cells of the workbook, in the same order
(rows top to bottom, cells left to right), and the figures of every band-table row (a row that
starts with an English band label) must be numeric cells. Exit status 0 when both hold;
otherwise the differences are printed.
"""
import sys

import xlrd


def cell_text(cell):
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        value = cell.value
        return str(int(value)) if value == int(value) else repr(value)
    return str(cell.value)


BAND_LABELS = {"Carrexed", "Repetitions", "100%", "95% - 99%", "85% - 94%", "75% - 84%",
               "50% - 74%", "No match", "Total", "Chars/Wo"}


def main(txt_path, xls_path):
    with open(txt_path, encoding="utf-8") as f:
        text_words = f.read().replace("\f", "\n").split()
    book = xlrd.open_workbook(xls_path)
    cell_words = []
    problems = []
    band_rows = 0
    for sheet in book.sheets():
        for r in range(sheet.nrows):
            cells = [(c, sheet.cell(r, c)) for c in range(sheet.ncols)
                     if sheet.cell(r, c).ctype != xlrd.XL_CELL_EMPTY]
            for _, cell in cells:
                cell_words.extend(cell_text(cell).split())
            if not cells or cell_text(cells[0][1]) not in BAND_LABELS or len(cells) == 1:
                continue
            band_rows += 1
            for c, cell in cells[1:]:
                if cell.ctype != xlrd.XL_CELL_NUMBER:
                    problems.append("%s!%s: the figure %r is not a numeric cell" % (
                        sheet.name, xlrd.cellname(r, c), cell.value))
    if cell_words != text_words:
        for i, (a, b) in enumerate(zip(text_words, cell_words)):
            if a != b:
                problems.append("word %d: text %r, workbook %r" % (i, a, b))
                break
        else:
            problems.append("the text has %d words, the workbook %d" % (
                len(text_words), len(cell_words)))
    if band_rows == 0 and "Match Types" in text_words:
        problems.append("the workbook has no band-table row")
    for p in problems[:20]:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
