// The launcher's window: a button for each of the teacher's windows, and one that loads students.
#pragma once

#include "desktop/Form.h"

namespace shell {

class TFormLauncher : public TForm
{
    Q_OBJECT

public:
    explicit TFormLauncher(TLibraryContext& context);

private:
    void LoadStudentList();
};

} // namespace shell
