#pragma once

#include "platform/gui/HelpViewer.h"

#include <QStringList>

// Test double: records the anchors asked for.
class RecordingHelpViewer : public HelpViewer {
public:

    void showTopic(const QString &anchor) override { m_anchors << anchor; }
    const QStringList &anchors() const { return m_anchors; }
    void clear() { m_anchors.clear(); }

private:
    QStringList m_anchors;
};
