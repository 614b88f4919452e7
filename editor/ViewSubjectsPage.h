// The bank browser's page "Предметы и темы".
#pragma once

#include "desktop/Context.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace editor {

class TViewSubjectsPage : public QWidget
{
    Q_OBJECT

public:
    explicit TViewSubjectsPage(TLibraryContext& context);

    // Reads the subjects and topics. A position outside its list selects nothing.
    void Load(int subject, int topic);

    // -1 and the empty text when nothing is selected.
    int SubjectPosition() const;
    int TopicPosition() const;
    QString SubjectName() const;
    QString TopicName() const;

    bool HasSubjects() const;
    // Whether, of the two lists, the topics were the last to lose the focus.
    bool TopicListLast() const { return TopicsLeftLast; }

    // Deletes the selected topic if the teacher was last in that list, else the subject, and selects its neighbour.
    void DeleteSelected();

Q_SIGNALS:
    void TopicChosen(); // also when none is chosen any more

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ListSubjects();
    void ChooseSubject(int position, int topic = 0);
    void ListTopics();
    void ChooseTopic(int position);
    void ShowDescription();
    void ShowRelatedSubjects();

    TLibraryContext& Context;
    QComboBox* Subjects;
    QListWidget* Topics;
    QPlainTextEdit* Description;
    QLabel* SubjectCount;
    QLabel* TopicCount;
    QStringList TopicNames;
    bool TopicsLeftLast = false;
};

} // namespace editor
