/*
 * Stores the kind before telling the open windows, because the scrambler window's ShowKind reads
 * it back from the workbench.
 */
#include "windows/workbench.h"

#include "windows/descrembler.h"
#include "windows/scrembler.h"

void SetScremblerKind(TWorkbench& workbench, TScremblerKind kind)
{
    workbench.Kind = kind;
    if (TForm_scrembler* scrembler = workbench.Registry.Form_scrembler)
        scrembler->ShowKind();
    if (TForm_descrembler* descrembler = workbench.Registry.Form_descrembler)
        descrembler->ShowKind();
}
