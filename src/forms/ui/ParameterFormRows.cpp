/*
 * Brings dependent boxes into line with a check box or option, reading the controls afresh at each
 * call and keeping no state of its own.
 */
#include "forms/ui/ParameterFormRows.h"

#include <QCheckBox>
#include <QLineEdit>

#include "services/ui/WindowServices.h"

namespace tesk {

void CopyRowOne(const BuiltForm& form, const char* array, int rows) {
  const QString first = form.box(array, 1)->text();
  for (int i = 2; i <= rows; ++i) form.box(array, i)->setText(first);
}

// With `rows` 4 and the box ticked, boxes 2, 3 and 4 are overwritten and disabled; clearing it
// later enables them but does not bring their earlier texts back.
void ApplyEqualRows(const BuiltForm& form, const char* check, const char* array, int rows) {
  const bool equal = form.check(check)->isChecked();
  if (equal) CopyRowOne(form, array, rows);
  for (int i = 2; i <= rows; ++i) form.box(array, i)->setEnabled(!equal);
  QLineEdit* first = form.box(array, 1);
  // Black while the box can be typed into; a disabled form still greys it.
  QPalette palette = first->palette();
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
    palette.setColor(group, QPalette::Text, Qt::black);
  first->setPalette(palette);
}

void SetPrevMiningState(const BuiltForm& form) {
  // Any index other than 0 counts as the remnant layout.
  const bool gobSolid = GetArrayIndex(form.group("optPrevMining")) == 0;
  for (const char* name : {"lblGobWidth", "txtGobWidth"}) form.widget(name)->setEnabled(gobSolid);
  for (const char* name :
       {"lblRemnant", "txtRemnant", "lblGobWidth1", "txtGobWidth1", "lblGobWidth2", "txtGobWidth2"})
    form.widget(name)->setEnabled(!gobSolid);
}

}  // namespace tesk
