#include "lab/flow_table_model.h"

#include <algorithm>

TFlowTableModel::TFlowTableModel(std::shared_ptr<const TCaptureFlows> capture, QObject* parent)
    : QAbstractTableModel(parent)
    , m_capture(std::move(capture))
    , m_chosen(m_capture->Flows().size(), 1)
    , m_chosenCount(m_chosen.size())
{
}

int TFlowTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_capture->Flows().size());
}

int TFlowTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 5;
}

QVariant TFlowTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const TCaptureFlow& flow = m_capture->Flows()[row];
    if (role == Qt::CheckStateRole && index.column() == 0)
        return m_chosen[row] ? Qt::Checked : Qt::Unchecked;
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case 0:
        return EndpointText(flow.From);
    case 1:
        return EndpointText(flow.To);
    case 2:
        return QString::number(flow.Datagrams);
    case 3:
        return QString::number(flow.Bits);
    default:
        return QString::number(flow.Chats);
    }
}

bool TFlowTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole)
        return false;
    char& chosen = m_chosen[static_cast<std::size_t>(index.row())];
    m_chosenCount -= chosen;
    chosen = value.value<Qt::CheckState>() == Qt::Checked;
    m_chosenCount += chosen;
    Q_EMIT dataChanged(index, index, { Qt::CheckStateRole });
    return true;
}

Qt::ItemFlags TFlowTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == 0)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TFlowTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case 0:
        return tr("Откуда");
    case 1:
        return tr("Куда");
    case 2:
        return tr("Датаграмм");
    case 3:
        return tr("Биты");
    default:
        return tr("Чат");
    }
}

void TFlowTableModel::SetChosen(const std::vector<char>& chosen)
{
    m_chosen = chosen;
    m_chosen.resize(m_capture->Flows().size(), 0);
    m_chosenCount = static_cast<std::size_t>(std::count(m_chosen.begin(), m_chosen.end(), 1));
    if (!m_chosen.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), { Qt::CheckStateRole });
}
