// The data set's JSON: its version document and the list of draws. Both are
// read from nlohmann-json's events (SAX) as they come, without building the
// document: a list element is checked and kept as a SourceDraw when it
// closes, anything not read is skipped, so memory stays within the draws
// read. A text that is not JSON stops the parser, which returns (no
// exception leaves it) and says where.
#include <algorithm>
#include <climits>
#include <nlohmann/json.hpp>

#include "core/text.h"
#include "update/dataset.h"
#include "update/dataset_rules.h"

namespace kav34 {
namespace dataset {
namespace {

using Json = nlohmann::json;

// A value as the readers see it: a scalar, or the start of an object or array.
struct JsonValue {
  enum Kind { kNull, kBoolean, kInteger, kFraction, kString, kObject, kArray } kind = kNull;
  long long integer = 0;  // kInteger
  std::string_view text;  // kString: the text; kFraction: the number as written

  bool Opens() const { return kind == kObject || kind == kArray; }
  std::string Shown() const {
    switch (kind) {
      case kNull:
        return "null";
      case kBoolean:
        return integer != 0 ? "true" : "false";
      case kInteger:
        return DecimalText(integer);
      case kFraction:
        return dataset::Shown(text);
      case kString:
        return Quoted(text);
      case kObject:
        return "{…}";
      case kArray:
        return "[…]";
    }
    return "";
  }
};

// Why a value is not a whole number between low and high, or "".
std::string WholeFault(const JsonValue& v, std::string_view name, long long low, long long high,
                       RangeFault range_fault) {
  if (v.kind == JsonValue::kInteger) {
    return v.integer >= low && v.integer <= high ? "" : range_fault(name, v.Shown());
  }
  return std::string(name) + (v.kind == JsonValue::kFraction ? " が整数" : " が数") +
         "ではありません (" + v.Shown() + ")";
}

std::string TypeFault(const JsonValue& v, std::string_view name, std::string_view type) {
  return std::string(name) + " が" + std::string(type) + "ではありません (" + v.Shown() + ")";
}

// nlohmann-json's events turned into Take (a value), Key and Close (the end
// of an object or array) of a reader; a syntax fault keeps its place.
template <class Reader>
class JsonEvents {
 public:
  explicit JsonEvents(Reader* reader) : reader_(reader) {}

  bool null() { return Take(JsonValue::kNull); }
  bool boolean(bool value) { return Take(JsonValue::kBoolean, value ? 1 : 0); }
  bool number_integer(Json::number_integer_t n) { return Take(JsonValue::kInteger, n); }
  bool number_unsigned(Json::number_unsigned_t n) {
    const long long value =
        n > static_cast<Json::number_unsigned_t>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(n);
    return Take(JsonValue::kInteger, value);
  }
  bool number_float(Json::number_float_t, const std::string& written) {
    return Take(JsonValue::kFraction, 0, written);
  }
  bool string(std::string& text) { return Take(JsonValue::kString, 0, text); }
  bool binary(Json::binary_t&) { return Take(JsonValue::kNull); }  // not in JSON text
  bool start_object(std::size_t) { return Take(JsonValue::kObject); }
  bool key(std::string& name) { return reader_->Key(name); }
  bool end_object() { return reader_->Close(); }
  bool start_array(std::size_t) { return Take(JsonValue::kArray); }
  bool end_array() { return reader_->Close(); }
  bool parse_error(std::size_t position, const std::string&, const Json::exception&) {
    syntax_fault_at = position;
    return false;
  }

  // The 1-based byte where the text stopped being JSON, past its end when
  // it ended too early; 0 when it is JSON.
  size_t syntax_fault_at = 0;

 private:
  bool Take(JsonValue::Kind kind, long long integer = 0, std::string_view text = {}) {
    return reader_->Take(JsonValue{kind, integer, text});
  }

  Reader* reader_;
};

// Runs a reader over the text: its own refusal (Stopped()) or, for a text
// that is not JSON, where that shows.
template <class Reader>
Status ReadJson(std::string_view text, Reader* reader) {
  JsonEvents<Reader> events(reader);
  if (Json::sax_parse(text, &events)) return Status::Ok();
  const size_t at = events.syntax_fault_at;
  if (at == 0) return reader->Stopped();
  std::string why = "途中で終わっています";
  if (at <= text.size()) {
    const auto lines = std::count(text.begin(), text.begin() + static_cast<long>(at - 1), '\n');
    why =
        std::to_string(lines + 1) + " 行目 (" + std::to_string(at) + " バイト目) に誤りがあります";
  }
  return Status::Error(ErrorKind::kInvalid, "JSON として読めません: " + why);
}

// The version document: a JSON object whose "latest_draw_no" (else its
// "draw_no") is the latest draw of the data set.
class VersionReader {
 public:
  bool Take(const JsonValue& v) {
    if (depth_ == 0 && v.kind != JsonValue::kObject) {
      stopped_ = Status::Error(ErrorKind::kInvalid,
                               "版の情報ではありません (JSON のオブジェクトではありません)");
      return false;
    }
    if (depth_ == 1 && (key_ == "latest_draw_no" || key_ == "draw_no")) {
      Found& found = key_ == "latest_draw_no" ? latest_ : fallback_;
      found.present = true;
      found.fault = WholeFault(v, key_, 1, kMaxSourceDraw, DrawFault);
      found.draw = found.fault.empty() ? static_cast<int>(v.integer) : 0;
    }
    if (v.Opens()) ++depth_;
    return true;
  }
  bool Key(std::string_view key) {
    if (depth_ == 1) key_ = key;
    return true;
  }
  bool Close() {
    --depth_;
    return true;
  }
  const Status& Stopped() const { return stopped_; }

  Status Latest(int* latest_draw) const {
    const Found& found = latest_.present ? latest_ : fallback_;
    if (!found.present) {
      return Status::Error(ErrorKind::kInvalid,
                           "版の情報に latest_draw_no (または draw_no) がありません");
    }
    if (!found.fault.empty()) return Status::Error(ErrorKind::kInvalid, "版の情報: " + found.fault);
    *latest_draw = found.draw;
    return Status::Ok();
  }

 private:
  struct Found {
    bool present = false;
    int draw = 0;
    std::string fault;
  };
  int depth_ = 0;
  std::string key_;
  Found latest_, fallback_;
  Status stopped_;
};

// The list of draws: [{"draw_no":1,"draw_date":"1994-10-07","result":
// {"values":[1,9,1],"display":"191"},"prize":{"straight":119800,…}}, …],
// or one such object alone (the service's latest draw). An element's
// "game", when given, must be the game read. Other keys are skipped
// whatever they hold; null is "not given".
class ListReader {
 public:
  ListReader(GameKind game, std::vector<SourceDraw>* draws)
      : game_(game), digits_(Digits(game)), draws_(draws) {}

  bool Take(const JsonValue& v) {
    const Frame opened = Fill(NextSlot(), v);
    if (v.Opens()) frames_.push_back(opened);
    return stopped_.ok();
  }
  bool Key(std::string_view key) {
    key_ = key;
    return true;
  }
  bool Close() {
    const Frame closed = frames_.back();
    frames_.pop_back();
    return closed == Frame::kElement ? FinishElement() : true;
  }
  const Status& Stopped() const { return stopped_; }

 private:
  // The object or array being read.
  enum class Frame : unsigned char { kList, kElement, kResult, kPrize, kValues, kSkipped };
  // Where the next value goes.
  enum class Slot {
    kList,
    kElement,
    kDraw,
    kDate,
    kGame,
    kResult,
    kValues,
    kDigit,
    kDisplay,
    kPrize,
    kPayout,
    kSkipped
  };

  struct Element {
    SourceDraw draw;
    bool has_draw = false;
    std::optional<std::string> display, digits;  // digits: enough to show when too many
    std::string fault;                           // the first one
  };

  Slot NextSlot() {
    if (frames_.empty()) return Slot::kList;
    switch (frames_.back()) {
      case Frame::kList:
        return Slot::kElement;
      case Frame::kElement:
        return key_ == "draw_no"     ? Slot::kDraw
               : key_ == "draw_date" ? Slot::kDate
               : key_ == "game"      ? Slot::kGame
               : key_ == "result"    ? Slot::kResult
               : key_ == "prize"     ? Slot::kPrize
                                     : Slot::kSkipped;
      case Frame::kResult:
        return key_ == "values"    ? Slot::kValues
               : key_ == "display" ? Slot::kDisplay
                                   : Slot::kSkipped;
      case Frame::kPrize:
        for (payout_ = 0; payout_ < PayoutKindCount(game_); ++payout_) {
          if (key_ == kPayoutKinds[payout_].name) return Slot::kPayout;
        }
        return Slot::kSkipped;
      case Frame::kValues:
        return Slot::kDigit;
      case Frame::kSkipped:
        return Slot::kSkipped;
    }
    return Slot::kSkipped;
  }

  // Takes a value into its slot; returns the frame of an object or array
  // it opens.
  Frame Fill(Slot slot, const JsonValue& v) {
    Element& e = element_;
    switch (slot) {
      case Slot::kList:
        if (v.kind == JsonValue::kArray) return Frame::kList;
        if (v.kind == JsonValue::kObject) {
          single_ = true;
          return Fill(Slot::kElement, v);
        }
        stopped_ = NotResults("JSON の一覧ではありません");
        break;
      case Slot::kElement:
        ++elements_;
        element_ = Element();
        if (v.kind == JsonValue::kObject) return Frame::kElement;
        Stop("オブジェクトではありません (" + v.Shown() + ")");
        break;
      case Slot::kGame: {
        const std::string_view id = GameId(game_);
        if (v.kind == JsonValue::kString && v.text != id) {
          Fault("game が " + std::string(id) + " ではありません (" + v.Shown() + ")");
        } else if (v.kind != JsonValue::kString && v.kind != JsonValue::kNull) {
          Fault(TypeFault(v, "game", "文字列"));
        }
        break;
      }
      case Slot::kDraw:
        if (Whole(v, "draw_no", 1, kMaxSourceDraw, DrawFault)) {
          e.draw.draw = static_cast<int>(v.integer);
          e.has_draw = true;
        }
        break;
      case Slot::kDate:
        if (v.kind == JsonValue::kString && IsDate(v.text)) {
          e.draw.date = v.text;
        } else if (v.kind == JsonValue::kString) {
          Fault(DateFault("draw_date", Quoted(v.text)));
        } else if (v.kind != JsonValue::kNull) {
          Fault(TypeFault(v, "draw_date", "文字列"));
        }
        break;
      case Slot::kResult:
        return Open(v, JsonValue::kObject, "result", Frame::kResult);
      case Slot::kValues:
        if (v.kind == JsonValue::kArray) e.digits.emplace();
        return Open(v, JsonValue::kArray, "result.values", Frame::kValues);
      case Slot::kDigit:
        if (Whole(v, "result.values", 0, 9, DigitFault) && e.digits->size() <= kShownChars)
          *e.digits += static_cast<char>('0' + v.integer);
        break;
      case Slot::kDisplay:
        if (v.kind == JsonValue::kString) {
          e.display = v.text;
        } else if (v.kind != JsonValue::kNull) {
          Fault(TypeFault(v, "result.display", "文字列"));
        }
        break;
      case Slot::kPrize:
        return Open(v, JsonValue::kObject, "prize", Frame::kPrize);
      case Slot::kPayout: {
        const PayoutKind& kind = kPayoutKinds[payout_];
        std::optional<long long>& payout = e.draw.*kind.member;
        payout.reset();
        if (v.kind != JsonValue::kNull &&
            Whole(v, kind.json_name, 0, kMaxSourcePayoutYen, PayoutFault))
          payout = v.integer;
        break;
      }
      case Slot::kSkipped:
        break;
    }
    return Frame::kSkipped;
  }

  // An object or array where one belongs; null is "not given".
  Frame Open(const JsonValue& v, JsonValue::Kind kind, std::string_view name, Frame frame) {
    if (v.kind == kind) return frame;
    if (v.kind != JsonValue::kNull)
      Fault(TypeFault(v, name, kind == JsonValue::kObject ? "オブジェクト" : "配列"));
    return Frame::kSkipped;
  }

  bool Whole(const JsonValue& v, std::string_view name, long long low, long long high,
             RangeFault range_fault) {
    std::string fault = WholeFault(v, name, low, high, range_fault);
    if (fault.empty()) return true;
    Fault(std::move(fault));
    return false;
  }

  void Fault(std::string fault) {
    if (element_.fault.empty()) element_.fault = std::move(fault);
  }

  bool FinishElement() {
    Element& e = element_;
    if (single_ && e.fault.empty() && !e.has_draw) {
      // An object without a draw: an error document, a page of another kind.
      stopped_ = NotResults("draw_no がありません");
      return false;
    }
    if (e.fault.empty() && !e.has_draw) e.fault = "draw_no がありません";
    if (e.fault.empty()) {
      e.fault = WinningNumber(e.display, e.digits, digits_, "result.display", "result.values",
                              &e.draw.number);
    }
    if (e.fault.empty()) e.fault = OrderFault(*draws_, e.draw.draw, "draw_no");
    if (!e.fault.empty()) return Stop(e.fault);
    draws_->push_back(std::move(e.draw));
    return true;
  }

  // Refuses the list at the element being read.
  bool Stop(const std::string& fault) {
    std::string element = single_ ? "" : std::to_string(elements_) + " 番目の要素";
    if (element_.has_draw) {
      const std::string draw = "draw_no " + std::to_string(element_.draw.draw);
      element = single_ ? draw : element + " (" + draw + ")";
    }
    stopped_ = Status::Error(ErrorKind::kInvalid, element + ": " + fault);
    return false;
  }

  const GameKind game_;
  const int digits_;
  std::vector<SourceDraw>* const draws_;
  std::vector<Frame> frames_;  // one byte a level however deep the skipped values go
  std::string key_;
  int payout_ = 0;  // the kPayoutKinds entry of Slot::kPayout
  long long elements_ = 0;
  bool single_ = false;  // one draw alone, not a list
  Element element_;
  Status stopped_;
};

}  // namespace

Status ReadJsonList(std::string_view body, GameKind game, std::vector<SourceDraw>* draws) {
  ListReader reader(game, draws);
  return ReadJson(body, &reader);
}

}  // namespace dataset

Status ParseVersionDocument(std::string_view body, int* latest_draw) {
  if (body.find_first_not_of(" \t\r\n") == std::string_view::npos)
    return Status::Error(ErrorKind::kInvalid, "版の情報ではありません (中身がありません)");
  dataset::VersionReader reader;
  if (Status read = dataset::ReadJson(body, &reader); !read.ok()) return read;
  return reader.Latest(latest_draw);
}

}  // namespace kav34
