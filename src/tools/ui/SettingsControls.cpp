#include "tools/ui/SettingsControls.h"

#include "services/ui/WindowServices.h"

#include <QEvent>
#include <QTimer>

namespace tesk {
namespace {

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override
    {
        // After the box has placed its cursor.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, this, [] { SelectAllText(); });
        return false;
    }
};

} // namespace

void ShowChecks(const BuiltForm& form, std::span<const SettingsBinding> checks)
{
    for (const SettingsBinding& c : checks)
        form.check(c.control)->setChecked(settings().*c.value == 1);
}

void ShowGroups(const BuiltForm& form, std::span<const SettingsBinding> groups)
{
    for (const SettingsBinding& g : groups)
        SetArrayIndex(form.group(g.control), settings().*g.value);
}

void StoreChecks(const BuiltForm& form, std::span<const SettingsBinding> checks)
{
    for (const SettingsBinding& c : checks)
        settings().*c.value = form.check(c.control)->isChecked() ? 1 : 0;
}

void StoreGroups(const BuiltForm& form, std::span<const SettingsBinding> groups)
{
    for (const SettingsBinding& g : groups)
        settings().*g.value = static_cast<int16_t>(GetArrayIndex(form.group(g.control)));
}

void SelectAllOnFocus(QLineEdit* box)
{
    box->installEventFilter(new SelectAllFilter(box));
}

} // namespace tesk
