#!/usr/bin/env python3
"""Writes the per-category pictures of Letterloom: art/icons/<name>.svg (list and game-screen icon),
art/cats/<name>.svg (play button and completion overlay picture), art/rows/<name>.svg (category row
background) and the shared art/arrow.svg. Standard library only; the output is plain SVG.

    python3 assets/art/make_art.py assets/art animals fruits ...

A category's glyph and colour come from the first theme keyword found in its name (THEMES below);
names with no keyword get a tile glyph and a colour from the palette. The UI glyphs under art/ui and
the background art/bg.svg are hand-written and not made here.
"""
import os
import sys

# --- glyphs ---
# White glyphs in a 100 x 100 box, as SVG fragments. fill/stroke "#fff" unless noted; "C" is replaced
# by the theme colour (for cut-outs drawn over white shapes).
G = {}
G['paw'] = '''<ellipse cx="50" cy="66" rx="22" ry="18" fill="#fff"/>
<ellipse cx="24" cy="44" rx="9" ry="11" fill="#fff"/><ellipse cx="40" cy="28" rx="9" ry="12" fill="#fff"/>
<ellipse cx="60" cy="28" rx="9" ry="12" fill="#fff"/><ellipse cx="76" cy="44" rx="9" ry="11" fill="#fff"/>'''
G['apple'] = '''<path d="M50 30 C38 20 14 24 16 50 C18 74 34 90 44 88 C48 87 52 87 56 88 C66 90 82 74 84 50 C86 24 62 20 50 30 Z" fill="#fff"/>
<path d="M50 30 C50 20 54 12 60 8" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>
<path d="M56 18 C64 8 78 10 80 14 C74 22 62 24 56 18 Z" fill="#fff"/>'''
G['palette'] = '''<path d="M50 10 C24 10 8 30 8 52 C8 76 28 90 46 90 C56 90 58 82 54 76 C50 70 54 62 62 62 L72 62 C84 62 92 54 92 44 C92 24 74 10 50 10 Z" fill="#fff"/>
<circle cx="30" cy="40" r="7" fill="C"/><circle cx="46" cy="27" r="7" fill="C"/><circle cx="66" cy="30" r="7" fill="C"/><circle cx="28" cy="62" r="7" fill="C"/>'''
G['fish'] = '''<path d="M12 50 C26 28 52 24 70 36 L88 22 L86 50 L88 78 L70 64 C52 76 26 72 12 50 Z" fill="#fff"/>
<circle cx="30" cy="46" r="5" fill="C"/>'''
G['rocket'] = '''<path d="M50 6 C66 18 72 38 70 62 L30 62 C28 38 34 18 50 6 Z" fill="#fff"/>
<circle cx="50" cy="34" r="8" fill="C"/>
<path d="M30 48 L16 66 L16 78 L32 68 Z M70 48 L84 66 L84 78 L68 68 Z" fill="#fff"/>
<path d="M40 66 L60 66 L56 84 L50 94 L44 84 Z" fill="#fff"/>'''
G['planet'] = '''<circle cx="50" cy="50" r="26" fill="#fff"/>
<ellipse cx="50" cy="50" rx="44" ry="13" fill="none" stroke="#fff" stroke-width="6" transform="rotate(-20 50 50)"/>
<path d="M24 44 A26 26 0 0 1 76 44" fill="none" stroke="C" stroke-width="0"/>'''
G['ball'] = '''<circle cx="50" cy="50" r="40" fill="#fff"/>
<path d="M50 33 L66 45 L60 64 L40 64 L34 45 Z" fill="C"/>
<path d="M50 33 L50 12 M66 45 L86 38 M60 64 L72 82 M40 64 L28 82 M34 45 L14 38" stroke="C" stroke-width="5"/>'''
G['note'] = '''<path d="M36 72 L36 20 L80 10 L80 62" fill="none" stroke="#fff" stroke-width="9" stroke-linejoin="round"/>
<ellipse cx="26" cy="74" rx="14" ry="11" fill="#fff"/><ellipse cx="70" cy="64" rx="14" ry="11" fill="#fff"/>
<path d="M36 30 L80 20" stroke="#fff" stroke-width="9"/>'''
G['leaf'] = '''<path d="M18 82 C14 40 40 14 86 14 C86 60 62 86 18 82 Z" fill="#fff"/>
<path d="M22 78 C40 60 56 44 72 30" fill="none" stroke="C" stroke-width="5" stroke-linecap="round"/>'''
G['tree'] = '''<circle cx="50" cy="38" r="26" fill="#fff"/><circle cx="30" cy="52" r="18" fill="#fff"/><circle cx="70" cy="52" r="18" fill="#fff"/>
<rect x="44" y="56" width="12" height="34" rx="4" fill="#fff"/>'''
G['cloud'] = '''<circle cx="68" cy="34" r="16" fill="#fff" fill-opacity="0.55"/>
<path d="M26 78 C12 78 8 64 16 56 C14 42 30 34 40 42 C46 28 70 28 74 46 C88 46 92 62 86 70 C82 76 78 78 72 78 Z" fill="#fff"/>'''
G['sun'] = '''<circle cx="50" cy="50" r="20" fill="#fff"/>
<g stroke="#fff" stroke-width="8" stroke-linecap="round"><path d="M50 8 L50 20 M50 80 L50 92 M8 50 L20 50 M80 50 L92 50 M20 20 L28 28 M72 72 L80 80 M20 80 L28 72 M72 28 L80 20"/></g>'''
G['heart'] = '''<path d="M50 86 C20 64 8 48 8 32 C8 18 20 10 31 10 C40 10 46 16 50 22 C54 16 60 10 69 10 C80 10 92 18 92 32 C92 48 80 64 50 86 Z" fill="#fff"/>'''
G['briefcase'] = '''<path d="M36 26 L36 18 A6 6 0 0 1 42 12 L58 12 A6 6 0 0 1 64 18 L64 26" fill="none" stroke="#fff" stroke-width="7"/>
<rect x="10" y="26" width="80" height="58" rx="10" fill="#fff"/><rect x="10" y="46" width="80" height="5" fill="C"/><rect x="44" y="42" width="12" height="14" rx="3" fill="#fff" stroke="C" stroke-width="3"/>'''
G['car'] = '''<path d="M14 62 L18 46 C20 38 26 34 34 34 L66 34 C74 34 80 38 82 46 L86 62 Z" fill="#fff"/>
<rect x="8" y="56" width="84" height="20" rx="8" fill="#fff"/>
<path d="M28 46 L32 40 L48 40 L48 50 L26 50 Z M54 40 L68 40 L74 50 L54 50 Z" fill="C"/>
<circle cx="28" cy="76" r="10" fill="#fff" stroke="C" stroke-width="5"/><circle cx="72" cy="76" r="10" fill="#fff" stroke="C" stroke-width="5"/>'''
G['globe'] = '''<circle cx="50" cy="50" r="40" fill="#fff"/>
<g fill="none" stroke="C" stroke-width="4"><ellipse cx="50" cy="50" rx="16" ry="40"/><path d="M10 50 L90 50 M16 30 L84 30 M16 70 L84 70 M50 10 L50 90"/></g>'''
G['cup'] = '''<path d="M16 30 L72 30 L68 76 A10 10 0 0 1 58 86 L30 86 A10 10 0 0 1 20 76 Z" fill="#fff"/>
<path d="M70 40 L80 40 A10 10 0 0 1 80 62 L68 62" fill="none" stroke="#fff" stroke-width="7"/>
<path d="M32 8 C28 14 36 18 32 24 M48 8 C44 14 52 18 48 24" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>'''
G['shirt'] = '''<path d="M34 12 L50 20 L66 12 L92 28 L82 46 L72 40 L72 88 L28 88 L28 40 L18 46 L8 28 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>
<path d="M40 14 C42 24 58 24 60 14" fill="none" stroke="C" stroke-width="4"/>'''
G['bird'] = '''<path d="M14 54 C14 34 30 22 48 24 C58 14 74 14 80 26 L92 30 L80 36 C82 62 64 82 40 82 C26 82 14 70 14 54 Z" fill="#fff"/>
<circle cx="70" cy="28" r="4" fill="C"/><path d="M28 54 C40 48 52 52 58 62 C46 68 34 66 28 54 Z" fill="C" fill-opacity="0.5"/>'''
G['flower'] = '''<g fill="#fff"><circle cx="50" cy="24" r="16"/><circle cx="74" cy="42" r="16"/><circle cx="65" cy="70" r="16"/><circle cx="35" cy="70" r="16"/><circle cx="26" cy="42" r="16"/></g>
<circle cx="50" cy="50" r="12" fill="C"/>'''
G['book'] = '''<path d="M8 22 C22 16 38 16 48 24 L48 86 C38 78 22 78 8 84 Z M92 22 C78 16 62 16 52 24 L52 86 C62 78 78 78 92 84 Z" fill="#fff"/>'''
G['house'] = '''<path d="M50 10 L92 46 L80 46 L80 88 L20 88 L20 46 L8 46 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>
<rect x="40" y="60" width="20" height="28" rx="3" fill="C"/>'''
G['carrot'] = '''<path d="M64 36 L24 88 C18 92 12 86 16 80 L56 28 Z" fill="#fff"/>
<path d="M60 32 C62 18 70 10 80 8 C80 18 74 28 64 34 Z M64 36 C76 32 86 34 92 42 C82 48 72 46 64 38 Z" fill="#fff"/>
<path d="M34 64 L42 70 M44 52 L52 58" stroke="C" stroke-width="4" stroke-linecap="round"/>'''
G['cake'] = '''<rect x="14" y="48" width="72" height="40" rx="8" fill="#fff"/>
<path d="M14 60 C24 68 32 56 42 64 C52 72 58 56 68 64 C76 70 82 62 86 60" fill="none" stroke="C" stroke-width="5"/>
<rect x="46" y="26" width="8" height="22" rx="3" fill="#fff"/><path d="M50 8 C56 16 56 22 50 24 C44 22 44 16 50 8 Z" fill="#fff"/>'''
G['pot'] = '''<rect x="12" y="40" width="76" height="46" rx="12" fill="#fff"/><rect x="4" y="36" width="92" height="10" rx="5" fill="#fff"/>
<path d="M40 28 A10 10 0 0 1 60 28" fill="none" stroke="#fff" stroke-width="7"/>
<path d="M36 8 C32 14 40 18 36 24 M64 8 C60 14 68 18 64 24" fill="none" stroke="#fff" stroke-width="5" stroke-linecap="round"/>'''
G['bug'] = '''<ellipse cx="50" cy="58" rx="28" ry="32" fill="#fff"/><circle cx="50" cy="22" r="13" fill="#fff"/>
<path d="M50 28 L50 90" stroke="C" stroke-width="4"/><circle cx="38" cy="50" r="6" fill="C"/><circle cx="62" cy="50" r="6" fill="C"/><circle cx="40" cy="72" r="5" fill="C"/><circle cx="60" cy="72" r="5" fill="C"/>
<path d="M42 12 L34 4 M58 12 L66 4" stroke="#fff" stroke-width="5" stroke-linecap="round"/>'''
G['guitar'] = '''<path d="M62 30 L86 6 L94 14 L70 38 Z" fill="#fff"/>
<path d="M44 34 C54 30 66 34 66 46 C66 52 62 56 58 58 C60 66 58 76 50 84 C38 96 16 94 8 84 C0 74 4 56 16 50 C22 46 30 46 36 48 C36 42 38 36 44 34 Z" fill="#fff"/>
<circle cx="34" cy="68" r="8" fill="C"/><path d="M34 68 L78 24" stroke="C" stroke-width="3"/>'''
G['mountain'] = '''<path d="M4 86 L36 30 L54 58 L66 42 L96 86 Z" fill="#fff"/>
<path d="M36 30 L46 48 L40 46 L34 52 L28 44 Z" fill="C" fill-opacity="0.5"/><circle cx="76" cy="20" r="9" fill="#fff"/>'''
G['pizza'] = '''<path d="M50 92 L12 22 C36 8 64 8 88 22 Z" fill="#fff"/>
<path d="M16 28 C38 16 62 16 84 28" fill="none" stroke="C" stroke-width="5"/>
<circle cx="44" cy="40" r="7" fill="C"/><circle cx="60" cy="52" r="6" fill="C"/><circle cx="48" cy="64" r="5" fill="C"/>'''
G['gem'] = '''<path d="M24 14 L76 14 L94 38 L50 90 L6 38 Z" fill="#fff"/>
<path d="M6 38 L94 38 M36 14 L28 38 L50 90 L72 38 L64 14" fill="none" stroke="C" stroke-width="4" stroke-linejoin="round"/>'''
G['star'] = '''<path d="M50 6 L62 35 L94 38 L70 59 L77 91 L50 74 L23 91 L30 59 L6 38 L38 35 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>'''
G['snow'] = '''<g stroke="#fff" stroke-width="8" stroke-linecap="round"><path d="M50 8 L50 92 M14 29 L86 71 M14 71 L86 29"/>
<path d="M40 14 L50 24 L60 14 M40 86 L50 76 L60 86" fill="none"/></g>'''
G['plane'] = '''<path d="M46 10 C46 6 54 6 54 10 L54 38 L90 58 L90 66 L54 56 L54 78 L64 86 L64 92 L50 88 L36 92 L36 86 L46 78 L46 56 L10 66 L10 58 L46 38 Z" fill="#fff" stroke="#fff" stroke-width="3" stroke-linejoin="round"/>'''
G['boat'] = '''<path d="M8 62 L92 62 L78 86 L22 86 Z" fill="#fff"/><path d="M48 8 L48 56 L16 56 Z" fill="#fff"/><path d="M54 18 L54 56 L84 56 Z" fill="#fff" fill-opacity="0.7"/>'''
G['crown'] = '''<path d="M10 30 L30 52 L50 18 L70 52 L90 30 L82 80 L18 80 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>
<circle cx="50" cy="60" r="7" fill="C"/>'''
G['tiles'] = '''<rect x="10" y="10" width="36" height="36" rx="8" fill="#fff"/><rect x="54" y="10" width="36" height="36" rx="8" fill="#fff" fill-opacity="0.7"/>
<rect x="10" y="54" width="36" height="36" rx="8" fill="#fff" fill-opacity="0.7"/><rect x="54" y="54" width="36" height="36" rx="8" fill="#fff"/>'''
G['calendar'] = '''<path d="M18 16 L82 16 A10 10 0 0 1 92 26 L92 84 A10 10 0 0 1 82 94 L18 94 A10 10 0 0 1 8 84 L8 26 A10 10 0 0 1 18 16 Z" fill="#fff"/>
<rect x="8" y="16" width="84" height="22" rx="10" fill="#fff"/><rect x="8" y="32" width="84" height="6" fill="C" fill-opacity="0.35"/>
<rect x="26" y="6" width="10" height="20" rx="5" fill="#fff"/><rect x="64" y="6" width="10" height="20" rx="5" fill="#fff"/>
<path d="M50 46 L55 57 L67 58 L58 66 L61 78 L50 71 L39 78 L42 66 L33 58 L45 57 Z" fill="C"/>'''

G['kite'] = '''<path d="M50 6 L82 40 L50 74 L18 40 Z" fill="#fff"/>
<path d="M50 6 L50 74 M18 40 L82 40" stroke="C" stroke-width="4"/>
<path d="M50 74 C44 82 56 86 50 94" fill="none" stroke="#fff" stroke-width="4" stroke-linecap="round"/>
<path d="M42 84 L50 88 L42 92 Z M58 78 L50 82 L58 86 Z" fill="#fff"/>'''
G['brush'] = '''<path d="M84 8 L92 16 L52 60 L40 48 Z" fill="#fff"/>
<path d="M38 52 L48 62 C46 76 34 88 12 90 C14 76 20 58 38 52 Z" fill="#fff"/>
<path d="M56 40 L64 48" stroke="C" stroke-width="4"/>'''
G['hammer'] = '''<path d="M22 18 L62 18 C70 18 78 24 80 32 L80 38 L62 38 L62 30 L22 30 Z" fill="#fff"/>
<rect x="10" y="14" width="14" height="20" rx="3" fill="#fff"/>
<rect x="40" y="36" width="14" height="56" rx="6" fill="#fff"/><rect x="40" y="70" width="14" height="5" fill="C"/>'''
G['screen'] = '''<rect x="8" y="14" width="84" height="56" rx="8" fill="#fff"/><rect x="16" y="22" width="68" height="40" rx="3" fill="C"/>
<path d="M26 54 L40 40 L50 50 L60 36 L74 54 Z" fill="#fff" fill-opacity="0.6"/>
<rect x="44" y="70" width="12" height="12" fill="#fff"/><rect x="26" y="80" width="48" height="8" rx="4" fill="#fff"/>'''
G['city'] = '''<rect x="8" y="44" width="22" height="46" rx="2" fill="#fff"/><rect x="34" y="14" width="26" height="76" rx="2" fill="#fff"/>
<rect x="64" y="32" width="28" height="58" rx="2" fill="#fff"/>
<g fill="C"><rect x="40" y="24" width="6" height="8"/><rect x="49" y="24" width="6" height="8"/><rect x="40" y="40" width="6" height="8"/><rect x="49" y="40" width="6" height="8"/>
<rect x="40" y="56" width="6" height="8"/><rect x="49" y="56" width="6" height="8"/><rect x="70" y="42" width="6" height="8"/><rect x="80" y="42" width="6" height="8"/>
<rect x="70" y="58" width="6" height="8"/><rect x="80" y="58" width="6" height="8"/><rect x="14" y="54" width="10" height="8"/><rect x="14" y="68" width="10" height="8"/></g>'''

G['columns'] = '''<path d="M50 8 L94 32 L6 32 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>
<circle cx="50" cy="23" r="5" fill="C"/><rect x="8" y="36" width="84" height="8" rx="2" fill="#fff"/>
<rect x="15" y="48" width="12" height="32" rx="2" fill="#fff"/><rect x="35" y="48" width="12" height="32" rx="2" fill="#fff"/>
<rect x="53" y="48" width="12" height="32" rx="2" fill="#fff"/><rect x="73" y="48" width="12" height="32" rx="2" fill="#fff"/>
<rect x="4" y="82" width="92" height="10" rx="3" fill="#fff"/>'''
G['bricks'] = '''<rect x="6" y="12" width="42" height="20" rx="4" fill="#fff"/><rect x="52" y="12" width="42" height="20" rx="4" fill="#fff" fill-opacity="0.75"/>
<rect x="6" y="40" width="20" height="20" rx="4" fill="#fff" fill-opacity="0.75"/><rect x="30" y="40" width="40" height="20" rx="4" fill="#fff"/><rect x="74" y="40" width="20" height="20" rx="4" fill="#fff" fill-opacity="0.75"/>
<rect x="6" y="68" width="42" height="20" rx="4" fill="#fff"/><rect x="52" y="68" width="42" height="20" rx="4" fill="#fff" fill-opacity="0.75"/>'''

G['can'] = '''<path d="M22 40 L66 40 L62 88 L26 88 Z" fill="#fff"/><path d="M64 54 L88 32" stroke="#fff" stroke-width="8" stroke-linecap="round"/>
<circle cx="89" cy="30" r="7" fill="#fff"/><path d="M28 40 C28 20 60 20 60 40" fill="none" stroke="#fff" stroke-width="6"/>
<path d="M22 50 C8 52 8 70 22 72" fill="none" stroke="#fff" stroke-width="6"/><path d="M30 56 L58 56" stroke="C" stroke-width="4" stroke-linecap="round"/>'''
G['barn'] = '''<path d="M50 8 L88 30 L88 90 L12 90 L12 30 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>
<rect x="34" y="54" width="32" height="36" fill="C"/><path d="M34 54 L66 90 M66 54 L34 90" stroke="#fff" stroke-width="4"/>
<rect x="42" y="28" width="16" height="14" rx="2" fill="C"/>'''
G['smile'] = '''<circle cx="50" cy="50" r="40" fill="#fff"/><circle cx="36" cy="40" r="6" fill="C"/><circle cx="64" cy="40" r="6" fill="C"/>
<path d="M30 58 C38 74 62 74 70 58" fill="none" stroke="C" stroke-width="6" stroke-linecap="round"/>'''
G['speaker'] = '''<path d="M12 38 L30 38 L54 18 L54 82 L30 62 L12 62 Z" fill="#fff" stroke="#fff" stroke-width="4" stroke-linejoin="round"/>
<path d="M66 36 C74 44 74 56 66 64 M76 26 C90 40 90 60 76 74" fill="none" stroke="#fff" stroke-width="6" stroke-linecap="round"/>'''
G['flag'] = '''<rect x="14" y="8" width="6" height="86" rx="3" fill="#fff"/><path d="M20 12 L88 12 L78 36 L88 60 L20 60 Z" fill="#fff"/>
<circle cx="50" cy="29" r="10" fill="C"/><rect x="45" y="35" width="10" height="8" rx="2" fill="C"/>
<path d="M36 47 L64 55 M64 47 L36 55" stroke="C" stroke-width="4" stroke-linecap="round"/>'''
G['feet'] = '''<g fill="#fff"><ellipse cx="32" cy="68" rx="11" ry="19"/><circle cx="23" cy="43" r="3.5"/><circle cx="29" cy="40" r="3.5"/><circle cx="35" cy="40" r="3.5"/><circle cx="41" cy="43" r="3"/>
<ellipse cx="66" cy="44" rx="11" ry="19"/><circle cx="57" cy="19" r="3.5"/><circle cx="63" cy="16" r="3.5"/><circle cx="69" cy="16" r="3.5"/><circle cx="75" cy="19" r="3"/></g>'''
G['clock'] = '''<circle cx="50" cy="50" r="40" fill="#fff"/><path d="M50 22 L50 50 L70 60" fill="none" stroke="C" stroke-width="7" stroke-linecap="round" stroke-linejoin="round"/>
<circle cx="50" cy="50" r="5" fill="C"/><g fill="C"><circle cx="50" cy="16" r="3"/><circle cx="84" cy="50" r="3"/><circle cx="50" cy="84" r="3"/><circle cx="16" cy="50" r="3"/></g>'''
G['gift'] = '''<rect x="14" y="42" width="72" height="48" rx="6" fill="#fff"/><rect x="10" y="30" width="80" height="16" rx="4" fill="#fff"/>
<rect x="45" y="30" width="10" height="60" fill="C"/><path d="M50 30 C40 8 18 16 30 30 Z M50 30 C60 8 82 16 70 30 Z" fill="#fff"/>'''
G['flask'] = '''<path d="M38 10 L62 10 L62 16 L58 16 L58 40 L84 82 C88 90 82 94 76 94 L24 94 C18 94 12 90 16 82 L42 40 L42 16 L38 16 Z" fill="#fff"/>
<path d="M29 70 L71 70 L80 86 L20 86 Z" fill="C" fill-opacity="0.6"/><circle cx="46" cy="60" r="4" fill="C"/><circle cx="56" cy="51" r="3" fill="C"/>'''


# --- pictures ---

ART = sys.argv[1]
names = sys.argv[2:]

PALETTE = ['#e8735a', '#f4a53c', '#5ab9a7', '#5aa9d6', '#9a72d0', '#6bbe7d', '#e07fa8', '#4f7fd1',
           '#f2b93b', '#b07a4f', '#6a6fd6', '#3fa58a', '#d9674f', '#6b8299']
THEMES = [  # keyword -> glyph, colour; the first keyword found in the name wins
    ('flowers', 'flower', '#d9669a'), ('garden', 'can', '#7aa845'), ('farm', 'barn', '#c0603f'),
    ('feelings', 'smile', '#f0a030'), ('sounds', 'speaker', '#5a8fd6'), ('pirates', 'flag', '#3d4a6b'),
    ('moves', 'feet', '#e0793f'), ('time', 'clock', '#4f9fb0'), ('holidays', 'gift', '#d9534f'),
    ('science', 'flask', '#5c9f6e'),
    ('trees', 'tree', '#3f8f57'), ('building', 'columns', '#5e8fa8'), ('material', 'bricks', '#c1684d'),
    ('toys', 'kite', '#e8735a'), ('tools', 'hammer', '#b07a4f'), ('nature', 'mountain', '#4fae6d'),
    ('castle', 'crown', '#c99a2e'), ('computer', 'screen', '#4f7fd1'), ('countries', 'globe', '#3fa58a'),
    ('cities', 'city', '#6a6fd6'), ('art', 'brush', '#d9674f'),
    ('animal', 'paw', '#b5794a'), ('food', 'pizza', '#f08a3c'), ('sport', 'ball', '#5fb872'),
    ('weather', 'cloud', '#f2b93b'), ('space', 'rocket', '#5b5fc7'), ('ocean', 'fish', '#3f8fd1'),
    ('music', 'note', '#e07fa8'), ('kitchen', 'pot', '#6b8299'), ('garden', 'flower', '#8cb84a'),
    ('travel', 'plane', '#3fb5c9'), ('body', 'heart', '#e05a5a'), ('cloth', 'shirt', '#9a72d0'),
    ('animal', 'paw', '#e8735a'), ('pet', 'paw', '#e8735a'), ('zoo', 'paw', '#e8735a'), ('farm', 'paw', '#b07a4f'),
    ('fruit', 'apple', '#e05a5a'), ('berr', 'apple', '#d9537a'), ('colo', 'palette', '#9a72d0'),
    ('ocean', 'fish', '#3f8fd1'), ('sea', 'fish', '#3f8fd1'), ('fish', 'fish', '#3f8fd1'), ('water', 'fish', '#3f8fd1'),
    ('space', 'rocket', '#6a6fd6'), ('planet', 'planet', '#6a6fd6'), ('astro', 'planet', '#6a6fd6'),
    ('sport', 'ball', '#6bbe7d'), ('game', 'ball', '#6bbe7d'), ('music', 'note', '#e07fa8'), ('instrument', 'guitar', '#c8764f'),
    ('nature', 'leaf', '#4fae6d'), ('plant', 'leaf', '#4fae6d'), ('garden', 'flower', '#e07fa8'), ('flower', 'flower', '#e07fa8'),
    ('tree', 'tree', '#4fae6d'), ('forest', 'tree', '#3f9a5e'), ('weather', 'cloud', '#5aa9d6'), ('sky', 'cloud', '#5aa9d6'),
    ('season', 'sun', '#f2b93b'), ('summer', 'sun', '#f2b93b'), ('winter', 'snow', '#6fb3d9'), ('body', 'heart', '#e8735a'),
    ('health', 'heart', '#e8735a'), ('feel', 'heart', '#e07fa8'), ('emotion', 'heart', '#e07fa8'), ('job', 'briefcase', '#b07a4f'),
    ('work', 'briefcase', '#b07a4f'), ('career', 'briefcase', '#b07a4f'), ('transport', 'car', '#4f7fd1'), ('vehicle', 'car', '#4f7fd1'),
    ('travel', 'mountain', '#3fa58a'), ('geo', 'globe', '#3fa58a'), ('countr', 'globe', '#3f8fd1'), ('cit', 'house', '#6b8299'),
    ('world', 'globe', '#3f8fd1'), ('drink', 'cup', '#b07a4f'), ('coffee', 'cup', '#b07a4f'), ('cloth', 'shirt', '#6a6fd6'),
    ('fashion', 'shirt', '#9a72d0'), ('wear', 'shirt', '#6a6fd6'), ('bird', 'bird', '#5aa9d6'), ('school', 'book', '#f4a53c'),
    ('book', 'book', '#f4a53c'), ('word', 'book', '#f4a53c'), ('home', 'house', '#d9674f'), ('house', 'house', '#d9674f'),
    ('veg', 'carrot', '#f08a3c'), ('dessert', 'cake', '#e07fa8'), ('sweet', 'cake', '#e07fa8'), ('bak', 'cake', '#d99a4f'),
    ('kitchen', 'pot', '#6b8299'), ('cook', 'pot', '#6b8299'), ('food', 'pizza', '#f4a53c'), ('meal', 'pizza', '#f4a53c'),
    ('insect', 'bug', '#6bbe7d'), ('bug', 'bug', '#6bbe7d'), ('gem', 'gem', '#5ab9a7'), ('jewel', 'gem', '#5ab9a7'),
    ('boat', 'boat', '#3f8fd1'), ('ship', 'boat', '#3f8fd1'), ('king', 'crown', '#f2b93b'), ('royal', 'crown', '#f2b93b'),
    ('histor', 'crown', '#b07a4f'), ('myth', 'crown', '#9a72d0'), ('daily', 'calendar', '#5ab9a7'),
]

def theme(name, i):
    for key, glyph, colour in THEMES:
        if key in name:
            return glyph, colour
    return 'tiles', PALETTE[i % len(PALETTE)]

def shade(hexc, f):
    r, g, b = (int(hexc[k:k + 2], 16) for k in (1, 3, 5))
    if f < 1:
        r, g, b = (int(v * f) for v in (r, g, b))
    else:
        r, g, b = (int(v + (255 - v) * (f - 1)) for v in (r, g, b))
    return '#%02x%02x%02x' % (r, g, b)

def glyph(name, colour, x, y, size):
    s = size / 100.0
    return '<g transform="translate(%g %g) scale(%g)">%s</g>' % (x, y, s, G[name].replace('"C"', '"%s"' % colour))

def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, 'w').write(text)

for i, name in enumerate(names):
    g, c = theme(name, i)
    dark, light = shade(c, 0.8), shade(c, 1.25)
    write(f'{ART}/icons/{name}.svg', f'''<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">
  <defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></linearGradient></defs>
  <circle cx="100" cy="100" r="96" fill="url(#g)"/>
  <circle cx="100" cy="100" r="92" fill="none" stroke="#ffffff" stroke-opacity="0.25" stroke-width="4"/>
  {glyph(g, c, 46, 46, 108)}
</svg>
''')
    dots = ''.join('<circle cx="%d" cy="%d" r="%d" fill="#ffffff" fill-opacity="0.18"/>' % p
                   for p in [(70, 80, 10), (330, 70, 8), (345, 300, 12), (60, 320, 7), (300, 350, 6), (95, 190, 5)])
    write(f'{ART}/cats/{name}.svg', f'''<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400" viewBox="0 0 400 400">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="{light}"/><stop offset="1" stop-color="{dark}"/></linearGradient></defs>
  <rect x="12" y="12" width="376" height="376" rx="96" fill="url(#g)"/>
  <rect x="12" y="12" width="376" height="376" rx="96" fill="none" stroke="#ffffff" stroke-opacity="0.3" stroke-width="6"/>
  {dots}
  <g opacity="0.18">{glyph(g, c, 96, 110, 220)}</g>
  {glyph(g, c, 90, 94, 220)}
</svg>
''')
    write(f'{ART}/rows/{name}.svg', f'''<svg xmlns="http://www.w3.org/2000/svg" width="980" height="210" viewBox="0 0 980 210" preserveAspectRatio="none">
  <rect x="0" y="0" width="980" height="210" rx="52" fill="#f6efe1"/>
  <circle cx="120" cy="105" r="92" fill="{c}" fill-opacity="0.16"/>
  <rect x="0" y="0" width="980" height="210" rx="52" fill="none" stroke="{c}" stroke-opacity="0.35" stroke-width="4"/>
</svg>
''')

write(f'{ART}/arrow.svg', '''<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <circle cx="50" cy="50" r="46" fill="#33415c" fill-opacity="0.08"/>
  <path d="M42 28 L64 50 L42 72" fill="none" stroke="#33415c" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>
</svg>
''')
