// The dialog that asks where and how one student's files are written, and makes their empty tables.
#pragma once

#include "composer/rules/QuestionSet.h"
#include "composer/rules/SpaceEstimate.h"
#include "composer/rules/Target.h"
#include "desktop/DirectoryLists.h"
#include "desktop/Form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace composer {

// It keeps its directory and its choices from one student to the next.
class TFormPath : public TForm
{
public:
    enum class Outcome { Write, WriteAll, Skip, Stop };

    TFormPath(TLibraryContext& context, QWidget* parent);

    // `newFile` is the room that a new question file needs. Without it, only an existing one is offered.
    Outcome Ask(const TStudent& student, const std::optional<TSpaceEstimate>& newFile);
    // Makes the tables for a further student as for the last, without asking. A failure is reported and leaves no file.
    bool Repeat();
    // Whose tables were made last.
    const TTarget& Target() const { return Chosen; }

    // The room for a new question file that is drawn from the set. What cannot be measured is reported.
    TSpaceEstimate MeasurePool(const TQuestionSet& set);

protected:
    void changeEvent(QEvent* event) override;

private:
    QLayout* BuildLists();
    QWidget* BuildFacts();
    QLayout* BuildButtons();

    void ShowDirectory();
    void Renumber();
    void ChooseFileMode();
    void MeasureChosenFile();
    qint64 MeasureTable(const QString& table, const QString& complaint);
    void MeasureMedia(TSpaceEstimate& estimate, const QString& table);
    void ShowNames();
    void ShowSpace();

    void Confirm();
    bool MakeTables();
    bool MakeQuestionFile();

    QLabel* Student;
    TDriveComboBox* Drives;
    TDirectoryListBox* Directories;
    QListWidget* Files;
    QLineEdit* Path;
    QLabel* Free;
    QLabel* Required;
    QLabel* ReturnName;
    QGroupBox* FileMode;
    QRadioButton* NewFile;
    QRadioButton* OldFile;
    QLineEdit* DataName;
    QCheckBox* CopyMedia;
    QRadioButton* ControlMode;
    QPushButton* WriteButton;

    std::optional<int> Number; // none when the directory has no free one
    TSpaceEstimate NewFileEstimate;
    TSpaceEstimate OldFileEstimate;
    bool WriteAll = false;
    TTarget Chosen;
};

} // namespace composer
