#pragma once

#include "mainwin/AdresseTopic.h"
#include "platform/LocalServer.h"

class AddressBook;

// Serves the topic "Adresse" to other programs through the local server.
class AdresseTopicSource : public TopicSource {
public:
    explicit AdresseTopicSource(const AddressBook &book) : m_book(book) {}

    bool openConversation(const QString &topic) override;
    std::optional<QString> item(const QString &topic, const QString &item) override;

private:
    static bool isAdresse(const QString &topic);

    const AddressBook &m_book;
    AdresseTopic m_topic;
};
