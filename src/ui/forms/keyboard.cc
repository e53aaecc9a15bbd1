#include "ui/forms/keyboard.h"

#include <algorithm>

namespace kav34::forms {
namespace {

bool TabStop(const Control& c) {
  switch (c.Kind()) {
    case ControlKind::kTextBox:
    case ControlKind::kCommandButton:
    case ControlKind::kOptionButton:
    case ControlKind::kCheckBox:
    case ControlKind::kListBox:
    case ControlKind::kScrollBar:
    case ControlKind::kTable:
      return true;
    default:
      return false;
  }
}

struct Piece {
  Control* control;
  int left, top, right, bottom;
};

// Splits `pieces` where no piece spans the gap, along one axis: rows by
// (top, bottom), columns by (left, right); a piece may reach a quarter of
// its size into the next group. Each group in order.
std::vector<std::vector<Piece>> Cut(std::vector<Piece> pieces, bool rows) {
  const auto start = [rows](const Piece& p) { return rows ? p.top : p.left; };
  const auto end = [rows](const Piece& p) { return rows ? p.bottom : p.right; };
  std::stable_sort(pieces.begin(), pieces.end(),
                   [&](const Piece& a, const Piece& b) { return start(a) < start(b); });
  std::vector<std::vector<Piece>> groups;
  // How far the group reaches, and the size of the piece reaching there:
  // boxes laid out a pixel over each other still stand in separate rows.
  int reach = 0;
  int reach_size = 0;
  for (const Piece& p : pieces) {
    const int size = end(p) - start(p);
    if (groups.empty() || start(p) >= reach - std::min(size, reach_size) / 4) {
      groups.emplace_back();
      reach = end(p);
      reach_size = size;
    }
    groups.back().push_back(p);
    if (end(p) > reach) {
      reach = end(p);
      reach_size = size;
    }
  }
  return groups;
}

void Read(std::vector<Piece> pieces, bool rows, bool tried_other, std::vector<Piece>& out) {
  if (pieces.size() <= 1) {
    out.insert(out.end(), pieces.begin(), pieces.end());
    return;
  }
  std::vector<std::vector<Piece>> groups = Cut(pieces, rows);
  if (groups.size() == 1) {
    if (!tried_other) return Read(std::move(pieces), !rows, true, out);
    // Overlapping pieces: top to bottom, then left to right.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
      return a.top != b.top ? a.top < b.top : a.left < b.left;
    });
    out.insert(out.end(), pieces.begin(), pieces.end());
    return;
  }
  for (std::vector<Piece>& group : groups) Read(std::move(group), !rows, false, out);
}

// The stops inside `container` (nullptr: the form itself), in reading order.
void Collect(const Form& form, const Control* container, std::vector<Control*>& order) {
  std::vector<Piece> pieces;
  for (Control* c : form.Controls()) {
    if (c->Container() != container || !c->Visible() || !c->Enabled()) continue;
    if (!TabStop(*c) && c->Kind() != ControlKind::kFrame) continue;
    pieces.push_back(Piece{c, c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()});
  }
  std::vector<Piece> read;
  Read(std::move(pieces), true, false, read);
  for (const Piece& p : read) {
    if (p.control->Kind() == ControlKind::kFrame) {
      Collect(form, p.control, order);
    } else {
      order.push_back(p.control);
    }
  }
}

}  // namespace

std::vector<Control*> TabOrder(const Form& form) {
  std::vector<Control*> order;
  if (form.Visible()) Collect(form, nullptr, order);
  return order;
}

void UserTab(Form& form, bool backwards) {
  const std::vector<Control*> order = TabOrder(form);
  if (order.empty()) return;
  Control* now = form.App().Focused();
  if (now == nullptr || &now->Owner() != &form) now = form.ActiveControl();
  const auto at = std::find(order.begin(), order.end(), now);
  const int n = static_cast<int>(order.size());
  int next;
  if (at == order.end()) {
    next = backwards ? n - 1 : 0;
  } else {
    const int i = static_cast<int>(at - order.begin());
    next = backwards ? (i + n - 1) % n : (i + 1) % n;
  }
  order[next]->SetFocus();
}

}  // namespace kav34::forms
