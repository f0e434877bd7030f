#pragma once
// The controls of a layout instance as its handlers see them. Every property a handler sets
// stays until a handler sets it again; only a field's text is bound anew for every row.
#include <cstdint>
#include <memory>
#include <string>

#include "common/value.h"
#include "reporting/font.h"
#include "reporting/layout_definition.h"

namespace reporting {

class Report;

class Control {
 public:
  explicit Control(const ControlDefinition& definition);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  ControlKind Kind() const { return kind_; }
  const std::string& Name() const { return name_; }

  // By value: a control keeps its own copy of a font put into it.
  reporting::Font Font() const { return font_; }
  void SetFont(const reporting::Font& font);
  // Changes whenever the font is set, and is never the same for two fonts put into controls,
  // so that what was worked out for a font can be kept by its stamp.
  std::uint64_t FontStamp() const { return font_stamp_; }

  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  // Twips, relative to the section.
  std::int32_t Left() const { return left_; }
  std::int32_t Top() const { return top_; }
  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  void SetTop(std::int32_t top) { top_ = top; }
  void SetWidth(std::int32_t width) { width_ = width; }
  void SetHeight(std::int32_t height) { height_ = height; }

 private:
  ControlKind kind_;
  std::string name_;
  reporting::Font font_;
  std::uint64_t font_stamp_;
  bool visible_;
  std::int32_t left_, top_, width_, height_;
};

class Label : public Control {
 public:
  explicit Label(const ControlDefinition& definition);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }

 private:
  std::string caption_;
};

class Field : public Control {
 public:
  explicit Field(const ControlDefinition& definition);
  const std::string& DataField() const { return data_field_; }

  // The current row's value of the DataField column as text ("" for Null or a missing
  // column), unless a handler has put another text for this print.
  const std::string& Text() const {
    if (!text_known_) {  // made when first wanted: many bound values never print
      text_ = common::ToText(value_);
      text_known_ = true;
    }
    return text_;
  }
  void SetText(std::string text);
  // The current row's value of the DataField column (Null when the row has none).
  const common::Value& Value() const { return value_; }

  // Called by the run for every row.
  void Bind(common::Value value);
  // Whether what prints is the bound value of a numeric column.
  bool ShowsNumber() const { return !text_replaced_ && common::IsNumber(value_); }

 private:
  std::string data_field_;
  mutable std::string text_;
  mutable bool text_known_ = true;
  common::Value value_;
  bool text_replaced_ = false;
};

class SubReport : public Control {
 public:
  explicit SubReport(const ControlDefinition& definition);
  ~SubReport() override;

  // The child layout instance, or none (nullptr).
  Report* Object() const { return child_.get(); }
  // Puts `child` into the control (none clears it); a child held before is discarded.
  void SetObject(std::unique_ptr<Report> child);
  // The child; throws ReportError when the control holds none.
  Report& Child() const;

 private:
  std::unique_ptr<Report> child_;
};

class DataControl : public Control {
 public:
  explicit DataControl(const ControlDefinition& definition);
  const std::string& ConnectionString() const { return connection_string_; }
  void SetConnectionString(std::string value) { connection_string_ = std::move(value); }
  // The statement whose rows drive Detail; get returns the text last put.
  const std::string& Source() const { return source_; }
  void SetSource(std::string sql) { source_ = std::move(sql); }

 private:
  std::string connection_string_;
  std::string source_;
};

}  // namespace reporting
