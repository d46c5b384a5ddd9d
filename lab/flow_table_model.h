#pragma once

#include "net/capture_flows.h"

#include <QAbstractTableModel>
#include <memory>
#include <vector>

// The replay window's table of flows, one row per flow with a tick to
// choose it; the texts are made as rows are drawn, so a capture of a
// million flows shows at once.
class TFlowTableModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    TFlowTableModel(std::shared_ptr<const TCaptureFlows> capture, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    const std::vector<char>& Chosen() const { return m_chosen; }
    std::size_t ChosenCount() const { return m_chosenCount; }
    void SetChosen(const std::vector<char>& chosen);

private:
    std::shared_ptr<const TCaptureFlows> m_capture;
    std::vector<char> m_chosen;
    std::size_t m_chosenCount = 0;
};
