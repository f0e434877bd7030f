#!/usr/bin/python3
"""Prints what xlrd reads from a workbook, one line per sheet and per non-empty cell:
sheet<TAB>name<TAB>rows<TAB>columns
column<TAB>sheet<TAB>column<TAB>width (1/256 of a character)
cell<TAB>sheet<TAB>row<TAB>column<TAB>number|text<TAB>font<TAB>height<TAB>weight<TAB>bold<TAB>italic<TAB>charset<TAB>wrap<TAB>value
break<TAB>sheet<TAB>row (the first row below a manual page break)
merge<TAB>sheet<TAB>first row<TAB>end row<TAB>first column<TAB>end column (ends exclusive)
Texts escape backslash, tab, CR and LF; numbers are written with repr (exact)."""
import sys

import xlrd


def escape(text):
    return (text.replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\r", "\\r").replace("\n", "\\n"))


def main(path):
    sys.stdout.reconfigure(encoding="utf-8")
    book = xlrd.open_workbook(path, formatting_info=True)
    lines = []
    for index, sheet in enumerate(book.sheets()):
        lines.append("sheet\t%s\t%d\t%d" % (escape(sheet.name), sheet.nrows, sheet.ncols))
        for row, _, _ in sheet.horizontal_page_breaks:
            lines.append("break\t%d\t%d" % (index, row))
        for rlo, rhi, clo, chi in sheet.merged_cells:
            lines.append("merge\t%d\t%d\t%d\t%d\t%d" % (index, rlo, rhi, clo, chi))
        for column, info in sorted(sheet.colinfo_map.items()):
            lines.append("column\t%d\t%d\t%d" % (index, column, info.width))
        for row in range(sheet.nrows):
            for column in range(sheet.row_len(row)):
                cell = sheet.cell(row, column)
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    continue
                if cell.ctype == xlrd.XL_CELL_NUMBER:
                    kind, value = "number", repr(cell.value)
                elif cell.ctype == xlrd.XL_CELL_TEXT:
                    kind, value = "text", escape(cell.value)
                else:
                    kind, value = "other", escape(str(cell.value))
                xf = book.xf_list[cell.xf_index]
                font = book.font_list[xf.font_index]
                lines.append("cell\t%d\t%d\t%d\t%s\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%s" % (
                    index, row, column, kind, escape(font.name), font.height, font.weight,
                    font.bold, font.italic, font.character_set, xf.alignment.text_wrapped, value))
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1])
