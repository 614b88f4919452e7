// The dialog in which a set row gets its subject and topic.
#pragma once

#include "composer/rules/SetRow.h"
#include "desktop/Form.h"
#include "desktop/Widgets.h"

namespace composer {

class TFormChPredTem : public TForm
{
public:
    TFormChPredTem(TLibraryContext& context, QWidget* parent);

    // For a new row: it offers the subjects of the group, or all when none is named, and starts at the last choice.
    std::optional<TTopicChoice> Choose(const QString& group);
    // For a row that exists: it offers what Choose last did, or all subjects if the row's own is not among those.
    std::optional<TTopicChoice> Change(const TTopicChoice& current);

private:
    std::optional<TTopicChoice> Run();
    void FormShow() override;
    QStringList OfferedSubjects();
    void ListTopics(int topic);
    void ShowDescription();
    void TakeChoice();

    QComboBox* SubjectList;
    QListWidget* TopicList;
    QPlainTextEdit* Description;
    QLabel* SubjectCount;
    QLabel* TopicCount;

    QString DialogGroup;
    QString RowSubject; // of the row that is being changed
    std::unique_ptr<TopicTable> Topics;
    TTopicChoice Chosen;
};

} // namespace composer
