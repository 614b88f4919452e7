// The question editor's page "Общие": the subject and topic into which a question is saved.
#pragma once

#include "desktop/Context.h"

#include <QWidget>

class QComboBox;
class QListWidget;

namespace editor {

class TTopicPage : public QWidget
{
    Q_OBJECT

public:
    explicit TTopicPage(TLibraryContext& context);

    // Empty when there is none.
    const QString& Subject() const { return ChosenSubject; }
    const QString& Topic() const { return ChosenTopic; }

    // Reads the subjects and topics afresh and chooses those last used.
    void RestoreChoice();
    // Makes the chosen subject and topic those last used.
    void RememberChoice();
    // Makes the question's subject and topic those last used; false when the bank does not list them.
    bool RememberPlaceOf(const TQuestion& question);

Q_SIGNALS:
    void ChoiceChanged();
    void FillRequested();

private:
    void ChooseSubject();
    bool ListTopics(int selected);
    void SetChoice(const QString& subject, const QString& topic);

    TLibraryContext& Context;
    QComboBox* Subjects;
    QListWidget* Topics;
    QString ChosenSubject;
    QString ChosenTopic;
    QString ListedSubject; // whose topics the list shows
};

} // namespace editor
