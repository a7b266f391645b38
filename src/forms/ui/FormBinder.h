#pragma once
// Walks a form's binding table (forms/FieldBinding.h) over its built controls: the movers between
// the controls and one record set. Used by both parameter forms.
//
//   FormBinder<VornaRecordSet> binder(form, VornaBindings());
//   binder.load(saved, kVornaGeometry, rows, unitSystem);       // one load step
//   binder.store(working, rows, [](const auto& b) { return !IsVornaYorbGroup(b.group); });
//   bool changed = binder.changed(saved, rows, all);
// rows: the per-row controls 1..rows are bound (n - 1 for n entries, the rest keep their values).
// Every assignment to a control runs its handlers, as an edit would; the caller decides the order
// by loading group after group.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <functional>
#include <map>
#include <utility>
#include <span>
#include <vector>

#include "forms/FieldBinding.h"
#include "forms/FormRules.h"
#include "services/NumberText.h"
#include "services/UnitLabels.h"
#include "services/ui/FormBuilder.h"
#include "services/ui/WindowServices.h"

namespace tesk {

template <class R>
class FormBinder {
 public:
  using Binding = FieldBinding<R>;
  using Filter = std::function<bool(const Binding&)>;

  FormBinder(const BuiltForm& form, const std::vector<Binding>& table)
      : form_(form), table_(table) {}

  static bool All(const Binding&) { return true; }

  // Shows the fields of one group, each box with its unit label.
  void load(const R& r, int group, int rows, int unitSystem) {
    for (const Binding& b : table_) {
      if (b.group != group) continue;
      if (b.label)
        if (QLabel* label = form_.label(b.label)) {
          label->setText(QString::fromStdString(b.tag + UnitLabels(unitSystem, b.quantity)));
          FitLabel(label);
        }
      if (!b.perRow) {
        show(b, widgetOf(b), b.get(r, 0));
        continue;
      }
      for (int i = 1; i <= rows; ++i) show(b, widgetOf(b, i), b.get(r, i));
    }
  }

  // Called once the form's load has ended: notes each control the load itself left other than its
  // record showed it (a value the form derives, such as an automatic breadth, or a row it fills
  // in).
  void noteLoaded() {
    derived_.clear();
    for (const auto& [key, shown] : shown_)
      if (const QString now = state(*key.first, key.second); now != shown) derived_[key] = now;
  }

  // Stores every control that passes the filter.
  void store(R& r, int rows, const Filter& filter = All) const {
    for (const Binding& b : table_) {
      if (!filter(b)) continue;
      if (!b.perRow) {
        b.set(r, 0, read(b, widgetOf(b)));
        continue;
      }
      for (int i = 1; i <= rows; ++i) b.set(r, i, read(b, widgetOf(b, i)));
    }
  }

  // Runs `compare` (the form's own comparison, which calls changed()) counting only the user's
  // edits: a control still in the state the load left it is the form's doing, not a change the
  // user could lose. The discard question asks this; accepting the form still stores what it shows.
  bool editedOnly(const std::function<bool()>& compare) const {
    const bool previous = editedOnly_;
    editedOnly_ = true;
    const bool edited = compare();
    editedOnly_ = previous;
    return edited;
  }

  // The typed-number check (CheckTypedBox) of every bound box in table order, per-row boxes for
  // rows 1..rows: false at the first refused, which has its message, tab and focus.
  bool checkTypedNumbers(int rows) const {
    for (const Binding& b : table_) {
      if (b.kind != BoundKind::Box) continue;
      if (!b.perRow) {
        if (!CheckTypedBox(static_cast<QLineEdit*>(widgetOf(b)))) return false;
        continue;
      }
      for (int i = 1; i <= rows; ++i)
        if (!CheckTypedBox(static_cast<QLineEdit*>(widgetOf(b, i)))) return false;
    }
    return true;
  }

  // True at the first control (passing the filter) that differs from its stored field.
  bool changed(const R& r, int rows, const Filter& filter = All) const {
    for (const Binding& b : table_) {
      if (!filter(b)) continue;
      if (!b.perRow) {
        if (differs(b, widgetOf(b), b.get(r, 0))) return true;
        continue;
      }
      for (int i = 1; i <= rows; ++i)
        if (differs(b, widgetOf(b, i), b.get(r, i))) return true;
    }
    return false;
  }

 private:
  // One bound control: a binding and, for a per-row binding, its row's widget.
  using Key = std::pair<const Binding*, QWidget*>;

  // The bound widget (of row `row` for a per-row binding); an option group has none of its own,
  // its members are read and set as one.
  QWidget* widgetOf(const Binding& b, int row = 0) const {
    if (b.kind == BoundKind::Option) return nullptr;
    return b.perRow ? form_.widget(b.control, row) : form_.widget(b.control);
  }

  void show(const Binding& b, QWidget* w, double value) {
    switch (b.kind) {
      case BoundKind::Box:
        static_cast<QLineEdit*>(w)->setText(
            QString::fromStdString(FieldText(value, b.type, b.form)));
        break;
      case BoundKind::Check:
        static_cast<QCheckBox*>(w)->setChecked(value != 0);
        break;
      case BoundKind::Option:
        SetArrayIndex(form_.group(b.control), static_cast<int>(value));
        break;
    }
    shown_[Key{&b, w}] = state(b, w);
  }

  // What the control shows: a box's text, a check box's or option group's value.
  QString state(const Binding& b, QWidget* w) const {
    if (b.kind == BoundKind::Box) return static_cast<QLineEdit*>(w)->text();
    return QString::number(read(b, w));
  }

  double read(const Binding& b, QWidget* w) const {
    switch (b.kind) {
      case BoundKind::Box:
        return ReadFieldValue(static_cast<QLineEdit*>(w)->text().toStdString(), b.type);
      case BoundKind::Check:
        return static_cast<QCheckBox*>(w)->isChecked() ? 1 : 0;
      case BoundKind::Option:
        return GetArrayIndex(form_.group(b.control));
    }
    return 0;
  }

  bool differs(const Binding& b, QWidget* w, double stored) const {
    if (editedOnly_)
      if (const auto kept = derived_.find(Key{&b, w});
          kept != derived_.end() && kept->second == state(b, w))
        return false;
    if (b.kind == BoundKind::Box)
      return FieldChanged(static_cast<QLineEdit*>(w)->text().toStdString(), stored, b.type, b.form);
    return read(b, w) != stored;
  }

  const BuiltForm& form_;
  const std::vector<Binding>& table_;
  std::map<Key, QString> shown_;    // each control's state right after its record was shown
  std::map<Key, QString> derived_;  // the state the load left it in, where that differs
  mutable bool editedOnly_ = false;
};

// The controls of a built form as a rule table reads them: every line edit as the number its text
// begins with, every check box 0/1, and each named option group as its selected index.
FormSnapshot ReadSnapshot(const BuiltForm& form, std::span<const char* const> optionGroups);

}  // namespace tesk
