"""Checks that a report's workbook holds what its text export holds.

Usage: check_workbook.py REPORT.txt REPORT.xls [FIXTURE.desc]

- The words of every text line are the words of the cells of the workbook, in the same order
  (rows top to bottom, cells left to right); a numeric cell holds the value its text shows (the
  text has at most fifteen significant digits, the cell the whole value).
- Every band-table row (a row whose first cell is an English band label) is that label and its
  figures as numeric cells, at most four (one in the Chars/Wo row); no row of a band table holds
  numbers alone.
- Every word line of the RFQ report (a row whose first cell is an English caption such as
  "Total no match: " or "Number of target languages: ") is that caption and at most one figure,
  a numeric cell.
- With the fixture description: each band row has all its figures, each a value of an
  AnalysisData record of the fixture, exactly, and every Total row is the sum of the eight band rows above it.
Exit status 0 when all hold; otherwise the differences are printed.
"""
import math
import sys

import xlrd

BAND_LABELS = ["Carrexed", "Repetitions", "100%", "95% - 99%", "85% - 94%", "75% - 84%",
               "50% - 74%", "No match"]
ROW_LABELS = set(BAND_LABELS) | {"Total", "Chars/Wo"}
WORD_LINE_STARTS = ("Total ", "Number of target languages")


def is_word_line(label):
    return label.startswith(WORD_LINE_STARTS) and label.rstrip().endswith(":")


def shown(value):
    """The value as the text export shows it: at most fifteen significant digits."""
    return float("%.15g" % value)


def fixture_values(desc_path):
    values = set()
    with open(desc_path, encoding="utf-8") as f:
        text = f.read().replace("\\\n", " ")
    for line in text.splitlines():
        words = line.split()
        if words[:2] == ["row", "AnalysisData"]:
            values.update(float(w) for w in words[3:] if w != "null")
    return values


def main(txt_path, xls_path, desc_path=None):
    with open(txt_path, encoding="utf-8") as f:
        text_words = f.read().replace("\f", "\n").split()
    database = fixture_values(desc_path) if desc_path else None
    book = xlrd.open_workbook(xls_path)
    # Every line of every cell where the text export prints it: a text of several lines is one
    # cell whose further lines belong to the rows below it.
    placed = []  # (sheet, row, column, words), a word being a text or (None, number)
    problems = []
    band_rows = 0
    word_rows = 0
    for sheet_index, sheet in enumerate(book.sheets()):
        bands = []  # the figures of the band rows since the last Total
        in_table = False  # from a "Match Types" row to the row after its last band row
        for r in range(sheet.nrows):
            cells = [(c, sheet.cell(r, c)) for c in range(sheet.ncols)
                     if sheet.cell(r, c).ctype not in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK)]
            for c, cell in cells:
                if cell.ctype == xlrd.XL_CELL_NUMBER:
                    placed.append((sheet_index, r, c, [(None, cell.value)]))
                else:
                    for k, line in enumerate(str(cell.value).split("\n")):
                        placed.append((sheet_index, r + k, c, line.split()))
            where = "%s row %d" % (sheet.name, r + 1)
            if in_table and cells and all(cell.ctype == xlrd.XL_CELL_NUMBER for _, cell in cells):
                problems.append("%s: numbers without their label %r" % (
                    where, [cell.value for _, cell in cells]))
            label = cells[0][1].value if cells and cells[0][1].ctype == xlrd.XL_CELL_TEXT else None
            if label is not None and is_word_line(label):
                in_table = False
                figures = [cell for _, cell in cells[1:]]
                word_rows += 1 if figures else 0
                if len(figures) > 1 or any(cell.ctype != xlrd.XL_CELL_NUMBER for cell in figures):
                    problems.append("%s: %r with the figures %r, not one numeric cell" % (
                        where, label, [cell.value for cell in figures]))
                continue
            if label == "Match Types":
                in_table = True
                continue
            if label not in ROW_LABELS:
                in_table = False
                continue
            if len(cells) == 1:
                continue
            band_rows += 1
            figures = [cell for _, cell in cells[1:]]
            if any(cell.ctype != xlrd.XL_CELL_NUMBER for cell in figures):
                problems.append("%s: the figures %r are not all numeric cells" % (
                    where, [cell.value for cell in figures]))
                continue
            numbers = [cell.value for cell in figures]
            # A Null figure prints nothing; real data has all four.
            most = 1 if label == "Chars/Wo" else 4
            if len(numbers) > most or (database is not None and len(numbers) != most):
                problems.append("%s: %s with %d figures" % (where, label, len(numbers)))
            if database is None:
                continue
            if label == "Total":
                if len(bands) == len(BAND_LABELS):
                    for i, total in enumerate(numbers):
                        expected = math.fsum(row[i] for row in bands if i < len(row))
                        if not math.isclose(total, expected, rel_tol=1e-12, abs_tol=1e-9):
                            problems.append("%s: Total %r is not the sum %r of the bands" % (
                                where, total, expected))
                bands = []
                continue
            for value in numbers:
                if value not in database:
                    problems.append("%s: %r is no value of the database" % (where, value))
            if label in BAND_LABELS:
                bands.append(numbers)
    placed.sort(key=lambda entry: entry[:3])
    cell_words = [word for entry in placed for word in entry[3]]
    i = 0
    for j, word in enumerate(cell_words):
        if i >= len(text_words):
            problems.append("the workbook has more words than the text, from %r" % (word,))
            break
        if isinstance(word, tuple):
            try:
                same = float(text_words[i]) == shown(word[1])
            except ValueError:
                same = False
            if not same:
                problems.append("word %d: text %r, workbook number %r" % (i, text_words[i], word[1]))
                break
        elif word != text_words[i]:
            problems.append("word %d: text %r, workbook %r" % (i, text_words[i], word))
            break
        i += 1
    else:
        if i != len(text_words):
            problems.append("the text has %d words, the workbook %d" % (len(text_words), i))
    if band_rows == 0 and "Match Types" in text_words:
        problems.append("the workbook has no band-table row")
    if word_rows == 0 and ("words:" in text_words or "characters:" in text_words):
        problems.append("the workbook has no word line with a figure")
    for p in problems[:20]:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
