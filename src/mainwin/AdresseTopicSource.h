#pragma once

#include "mainwin/AdresseTopic.h"
#include "platform/LocalServer.h"

class AddressView;

// Serves the topic "Adresse" to other programs through the local server.
class AdresseTopicSource : public TopicSource {
public:
    explicit AdresseTopicSource(const AddressView &list) : m_list(list) {}

    bool openConversation(const QString &topic) override;
    std::optional<QString> item(const QString &topic, const QString &item) override;

private:
    static bool isAdresse(const QString &topic);

    const AddressView &m_list;
    AdresseTopic m_topic;
};
