/*
 * Answers requests for the topic "Adresse", in any case, and refuses other topics; opening a
 * conversation takes a fresh copy of the address, from which later item requests are served.
 */
#include "mainwin/AdresseTopicSource.h"

bool AdresseTopicSource::isAdresse(const QString &topic)
{
    return topic.compare(QLatin1String("Adresse"), Qt::CaseInsensitive) == 0;
}

bool AdresseTopicSource::openConversation(const QString &topic)
{
    if (!isAdresse(topic))
        return false;
    m_topic.refresh(m_list);
    return true;
}

std::optional<QString> AdresseTopicSource::item(const QString &topic, const QString &item)
{
    if (!isAdresse(topic))
        return std::nullopt;
    return m_topic.value(item);
}
