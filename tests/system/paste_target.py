#!/usr/bin/env python3
"""A text field of another program for the paste check: a Tk window with one multi-line field that has
the keyboard focus. Each change writes the field's whole text to OUT (UTF-8) and the time of the first
change to OUT.first; a Return key typed into the field (what typing a text key by key would send) is
counted in OUT.returns. Ends by itself after LIFETIME seconds.

    python3 paste_target.py OUT [LIFETIME] [TITLE]
"""
import os
import sys
import time
import tkinter

out = sys.argv[1]
lifetime = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
title = sys.argv[3] if len(sys.argv) > 3 else "Paste target"

root = tkinter.Tk()
root.title(title)
root.geometry("500x300+100+100")
field = tkinter.Text(root)
field.pack(fill="both", expand=True)
returns = 0


def save(_event=None):
    field.edit_modified(False)
    text = field.get("1.0", "end-1c")
    try:
        with open(out + ".first", "x") as first:
            first.write("%.6f" % time.time())
    except FileExistsError:
        pass
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(out + ".tmp", out)


def on_return(_event):
    global returns
    returns += 1
    with open(out + ".returns", "w") as f:
        f.write(str(returns))


field.bind("<<Modified>>", save)
field.bind("<Return>", on_return)
field.focus_set()
root.after(int(lifetime * 1000), root.destroy)
root.mainloop()
