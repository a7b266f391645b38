#pragma once
// The desktop port on Qt: override cursor, QProcess::startDetached, QDesktopServices.
#include "services/Desktop.h"

namespace tesk {

class QtDesktopPort : public DesktopPort {
public:
    void setWaitCursor(bool busy) override;
    bool startProgram(const std::string& program, const std::vector<std::string>& arguments) override;
    bool openDocument(const std::string& pathOrUrl) override;

private:
    bool busy_ = false;
};

} // namespace tesk
