// Scrolling the cursor over a result and moving rows into the application's buffers.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

#include "driver/odbc/CConversion.h"
#include "driver/odbc/Statement.h"

namespace sqlserver {

namespace {

SqlError InvalidCursorState() { return DriverError("24000", "Invalid cursor state"); }

// Where the cursor goes: a rowset start, or before the first or after the last row.
struct Position {
  // `start` counts only for Rowset; the other two kinds leave the cursor on no row.
  enum class Kind { Rowset, BeforeStart, AfterEnd } kind = Kind::Rowset;
  std::size_t start = 0;
  bool clampedToStart = false;  // 01S06: the move asked for rows before the first
};

// The moves of a result whose rows are read as the cursor reaches them: `has` tells whether
// a row exists (reading up to it), `count` gives the number of rows (reading or counting all
// of them), which only moves relative to the end need.
class Mover {
 public:
  Mover(std::function<bool(std::size_t)> has, std::function<std::size_t()> count, std::size_t rowset)
      : has_(std::move(has)), count_(std::move(count)), size_(rowset) {}

  // The cursor's present place comes in as two values: `start` is the rowset's first row, and 0
  // means before the first row, or after the last one when `after` is set. The mover changes no
  // state itself; FetchScroll stores the outcome.
  Position Move(SQLSMALLINT orientation, SQLLEN offset, std::size_t start, bool after) {
    // Offsets beyond any result lead to the same place; clamping keeps the arithmetic exact.
    constexpr auto limit = static_cast<SQLLEN>(1) << 40;
    offset = std::clamp(offset, -limit, limit);
    const bool before = start == 0 && !after;
    switch (orientation) {
      case SQL_FETCH_NEXT:
        if (before) return At(1);
        if (after) return {Position::Kind::AfterEnd};
        // Moves by the rowset size, not by the rows actually delivered. With size 10 and 25 rows,
        // the rowset at 21 holds 5 rows, and the next move tries row 31 and ends after the last
        // row.
        return At(start + size_);
      case SQL_FETCH_PRIOR:
        if (before) return {Position::Kind::BeforeStart};
        if (after) return LastRowset(Position::Kind::BeforeStart);
        if (start == 1) return {Position::Kind::BeforeStart};
        // Fewer rows than a full rowset lie before the current one, so the move stops at row 1 and
        // is flagged. From row 4 with size 10 the rowset becomes 1 to 10, overlapping the old one.
        if (start <= size_) return {Position::Kind::Rowset, 1, true};
        return {Position::Kind::Rowset, start - size_};
      case SQL_FETCH_FIRST: return At(1);
      case SQL_FETCH_LAST: return LastRowset(Position::Kind::AfterEnd);
      case SQL_FETCH_ABSOLUTE: return Absolute(offset);
      case SQL_FETCH_RELATIVE: {
        if (before) return offset > 0 ? Absolute(offset) : Position{Position::Kind::BeforeStart};
        if (after) {
          return offset < 0 ? Absolute(static_cast<long long>(count_()) + 1 + offset)
                            : Position{Position::Kind::AfterEnd};
        }
        // A target before row 1 is forgiven when the offset is no larger than the rowset. From row
        // 5 with size 10, an offset of -7 shows row 1 with the flag set, while -12 leaves the
        // cursor before the start.
        long long target = static_cast<long long>(start) + offset;
        if (target < 1) {
          return static_cast<std::size_t>(std::llabs(offset)) > size_ ? Position{Position::Kind::BeforeStart}
                                                                      : Position{Position::Kind::Rowset, 1, true};
        }
        return At(static_cast<std::size_t>(target));
      }
      default: throw DriverError("HY106", "Fetch type out of range");
    }
  }

 private:
  // Any existing row may start a rowset, even if fewer rows than a full rowset follow; a missing
  // one means the cursor passed the end.
  Position At(std::size_t k) {
    return has_(k) ? Position{Position::Kind::Rowset, k} : Position{Position::Kind::AfterEnd};
  }
  // The last full rowset; `empty` where an empty result leaves the cursor.
  Position LastRowset(Position::Kind empty) {
    // With 95 rows and a rowset of 10 the start is 86, so the rowset is full; with 7 rows it is 1.
    const std::size_t n = count_();
    if (n == 0) return {empty};
    return {Position::Kind::Rowset, n > size_ ? n - size_ + 1 : 1};
  }
  // A negative number counts from the end: with 50 rows, -10 gives row 41 and -1 the last row.
  // Zero is the place before the first row.
  Position Absolute(long long k) {
    if (k < 0) {
      const std::size_t n = count_();
      auto back = static_cast<std::size_t>(-k);
      if (back <= n) return {Position::Kind::Rowset, n - back + 1};
      // Reaching back beyond the first row follows the same rule as a relative move: with 5 rows
      // and a rowset of 10, -8 is clamped to row 1 and -12 ends before the start.
      if (back > size_) return {Position::Kind::BeforeStart};
      return {Position::Kind::Rowset, 1, true};
    }
    if (k == 0) return {Position::Kind::BeforeStart};
    return At(static_cast<std::size_t>(k));
  }

  std::function<bool(std::size_t)> has_;
  std::function<std::size_t()> count_;
  std::size_t size_;
};

}  // namespace

// Works out the new place, stores it and only then fills the buffers, so the cursor has moved even
// when rows fail to convert. Moving off the result returns SQL_NO_DATA and leaves the bound
// buffers and the row status array untouched.
SQLRETURN Statement::FetchScroll(SQLSMALLINT orientation, SQLLEN offset) {
  if (!cursorOpen_) throw InvalidCursorState();
  if (attributes.cursorType == SQL_CURSOR_FORWARD_ONLY && orientation != SQL_FETCH_NEXT) {
    throw DriverError("HY106", "Fetch type out of range");
  }
  std::size_t size = std::max<SQLULEN>(attributes.rowArraySize, 1);
  Mover mover([this](std::size_t k) { return HasRow(k); }, [this] { return ResultSize(); }, size);
  Position to = mover.Move(orientation, offset, rowsetStart_, afterEnd_);
  // Column 0 is not valid in GetData, so its next call sees a new column and starts from the
  // beginning of the value.
  getDataColumn_ = 0;
  if (to.kind != Position::Kind::Rowset) {
    rowsetStart_ = 0;
    afterEnd_ = to.kind == Position::Kind::AfterEnd;
    if (attributes.rowsFetched != nullptr) *attributes.rowsFetched = 0;
    return SQL_NO_DATA;
  }
  // Counts the rows present in the rowset, stopping at the first missing one: a rowset of 10 at
  // row 21 of 25 gives 5. This reads ahead to the rowset's last row before FillRowset asks for the
  // first.
  std::size_t count = 1;
  while (count < size && HasRow(to.start + count)) ++count;
  rowsetStart_ = to.start;
  afterEnd_ = false;
  if (to.clampedToStart) {
    diagnostics.AddWarning("01S06", 0,
                           DriverMessage("Attempt to fetch before the result set returned the first rowset"));
  }
  return FillRowset(to.start, count, to.clampedToStart);
}

// Writes the bound columns of `count` rows and gives a status to all `size` entries, those beyond
// the result being SQL_ROW_NOROW. A value that fails to convert marks its row and is recorded with
// row and column number, while the remaining columns and rows are still written.
SQLRETURN Statement::FillRowset(std::size_t first, std::size_t count, bool warned) {
  StatementResult& result = Current();
  std::size_t size = std::max<SQLULEN>(attributes.rowArraySize, 1);
  std::size_t errors = 0;
  bool info = warned;
  for (std::size_t r = 0; r < size; ++r) {
    SQLUSMALLINT status = SQL_ROW_NOROW;
    if (r < count) {
      status = SQL_ROW_SUCCESS;
      const Row& row = *result.rows->At(first + r);
      if (attributes.retrieveData == SQL_RD_ON) {
        for (const auto& [number, binding] : columns_) {
          // Bindings outlive a result, so some may name columns that this narrower one does not
          // have.
          if (number > result.columns.size()) continue;
          std::size_t bindOffset = attributes.rowBindOffset != nullptr ? *attributes.rowBindOffset : 0;
          std::size_t stride = attributes.rowBindType == SQL_BIND_BY_COLUMN
                                   ? static_cast<std::size_t>(binding.bufferLength)
                                   : attributes.rowBindType;
          // Column-wise binding keeps indicators in an array of their own. In row-wise binding
          // rowBindType is the size of the application's row structure, which spaces values and
          // indicators alike: with 48, the third row lies 96 bytes after the first.
          std::size_t indicatorStride =
              attributes.rowBindType == SQL_BIND_BY_COLUMN ? sizeof(SQLLEN) : attributes.rowBindType;
          void* target =
              binding.target == nullptr ? nullptr : static_cast<char*>(binding.target) + bindOffset + r * stride;
          auto* indicator = binding.indicator == nullptr
                                ? nullptr
                                : reinterpret_cast<SQLLEN*>(reinterpret_cast<char*>(binding.indicator) + bindOffset +
                                                            r * indicatorStride);
          std::size_t valueOffset = 0;
          try {
            if (WriteValue(row[number - 1u], result.columns[number - 1u].type, binding.cType, target,
                           binding.bufferLength, indicator, valueOffset) == WriteOutcome::Truncated) {
              DiagRecord record{"01004", 0, DriverMessage("String data, right truncated")};
              record.rowNumber = static_cast<SQLLEN>(r + 1);
              record.columnNumber = number;
              diagnostics.Add(record);
              // Truncation does not replace an error that an earlier column gave the row.
              if (status == SQL_ROW_SUCCESS) status = SQL_ROW_SUCCESS_WITH_INFO;
              info = true;
            }
          } catch (const SqlError& e) {
            DiagRecord record = e.Record();
            record.rowNumber = static_cast<SQLLEN>(r + 1);
            record.columnNumber = number;
            diagnostics.Add(record);
            status = SQL_ROW_ERROR;
          }
        }
      }
      if (status == SQL_ROW_ERROR) ++errors;
    }
    if (attributes.rowStatus != nullptr) attributes.rowStatus[r] = status;
  }
  if (attributes.rowsFetched != nullptr) *attributes.rowsFetched = count;
  // The call fails only when each fetched row failed; with some rows good it succeeds with info,
  // and the status array tells them apart.
  if (errors == count) return SQL_ERROR;
  return errors > 0 || info ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS;
}

// Reads one column of the rowset's first row, in pieces if the buffer is too small. The progress
// belongs to the column read last: going to another column and back starts the first one over.
SQLRETURN Statement::GetData(SQLUSMALLINT column, SQLSMALLINT cType, SQLPOINTER target, SQLLEN bufferLength,
                             SQLLEN* indicator) {
  if (!cursorOpen_) throw InvalidCursorState();
  StatementResult& result = Current();
  // Zero stands for both before the first and after the last row.
  if (rowsetStart_ == 0) throw InvalidCursorState();
  if (column == 0 || column > result.columns.size()) throw DriverError("07009", "Invalid descriptor index");
  if (target == nullptr) throw DriverError("HY009", "Invalid use of null pointer");
  if (cType == SQL_ARD_TYPE) {
    // SQL_ARD_TYPE asks for the type the column was bound with, or the default one if it is not
    // bound.
    auto bound = columns_.find(column);
    cType = bound != columns_.end() ? bound->second.cType : SQL_C_DEFAULT;
  }
  if (!IsKnownCType(cType)) throw DriverError("HY003", "Invalid application buffer type");
  if (column != getDataColumn_) {
    getDataColumn_ = column;
    getDataOffset_ = 0;
    getDataDone_ = false;
  }
  // The whole value was delivered by the previous call. This is how an application reading in a
  // loop learns that it can stop.
  if (getDataDone_) return SQL_NO_DATA;
  const Value& value = (*result.rows->At(rowsetStart_))[column - 1u];
  const ServerType& type = result.columns[column - 1u].type;
  WriteOutcome outcome = WriteValue(value, type, cType, target, bufferLength, indicator, getDataOffset_);
  if (outcome == WriteOutcome::Truncated) {
    // getDataDone_ stays false, so the next call for this column continues from getDataOffset_.
    diagnostics.AddWarning("01004", 0, DriverMessage("String data, right truncated"));
    return SQL_SUCCESS_WITH_INFO;
  }
  getDataDone_ = true;
  return SQL_SUCCESS;
}

}  // namespace sqlserver
